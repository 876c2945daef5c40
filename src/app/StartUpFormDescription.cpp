/*
 * Lists the start-up form's controls as data: the frame is the parent of the other five, which
 * share its column 0 in rows 0 to 4, so a further line would take row 5.
 */
#include "app/StartUpFormDescription.h"

#include "forms/pages/FrameBuilders.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::app {

std::vector<forms::ControlDesc> describeStartUpForm() {
    using forms::at;
    const std::string frame = "FramePanel";
    return {
        forms::panel(frame, "", at(0, 0)),
        forms::label("TitleLabel", frame, "Tessaline", at(0, 0)),
        forms::label("VersionLabel", frame, "", at(1, 0)),
        forms::panel("LogoImage", frame, at(2, 0)),
        forms::label("ContactLabel", frame, "Configuration of T052 and T054 flow-rate indicators",
                     at(3, 0)),
        // The About box only: where the program keeps its files.
        forms::label("FilesLabel", frame, "", at(4, 0)),
    };
}

}  // namespace tessaline::app
