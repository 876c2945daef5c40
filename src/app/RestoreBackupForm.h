#pragma once
// "Restore backup…": the backups of the connected device, newest first; the one chosen is
// loaded into the editor, ready to be written.

#include <optional>
#include <vector>

#include "files/Backups.h"
#include "forms/Form.h"

namespace tessaline::app {

class RestoreBackupForm : public forms::Form {
public:
    explicit RestoreBackupForm(std::vector<files::BackupFile> backups);

    static std::vector<forms::ControlDesc> describe();

    // The backup chosen with "Load into editor"; nothing after "Cancel" or closing.
    const std::optional<files::BackupFile>& chosen() const { return chosen_; }

private:
    std::vector<files::BackupFile> backups_;
    std::optional<files::BackupFile> chosen_;
};

}  // namespace tessaline::app
