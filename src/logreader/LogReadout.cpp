#include "logreader/LogReadout.h"

#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Memo.h"
#include "logreader/LogReadoutText.h"
#include "logreader/LogRegisters.h"
#include "logreader/LogWindowControls.h"
#include "logreader/TLogdataForm.h"
#include "model/DeviceRegisters.h"

namespace tessaline::logreader {

namespace {

// The reader's fields that a readout changes, put back when it ends.
struct ReaderFields {
    std::string slave, reg, length;
};

ReaderFields fieldsOf(const forms::Form& window) {
    return {window.edit(kSlaveEdit).text(), window.edit(kRegisterEdit).text(),
            window.edit(kLengthEdit).text()};
}

void restore(forms::Form& window, const ReaderFields& fields) {
    window.edit(kSlaveEdit).setText(fields.slave);
    window.edit(kRegisterEdit).setText(fields.reg);
    window.edit(kLengthEdit).setText(fields.length);
}

// The decimal result of a read, 0 when it failed ("ERROR!").
std::int64_t decimalValue(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

LogReadout::LogReadout(TLogdataForm& window) : window_(window), reader_(window.Reader()) {}

void LogReadout::addLine(std::string line) { window_.memo(kReadoutMemo).addLine(std::move(line)); }

// A record whose read failed still gets its (empty) line, so the numbers stay the
// device's, but it is counted apart from the records read.
void LogReadout::addRecordLine(const std::string& text, bool read) {
    addLine(recordLine(n_++, text));
    if (!read)
        ++window_.progress_.failedRecords;
    else if (text != kNoRecordFound)
        ++window_.progress_.records;
    window_.progress_.errors = errors_;
    window_.showProgress();
}

// Reads; while the read fails and fewer than `limit` errors were counted, counts one and
// reads again. True when the last read succeeded.
bool LogReadout::readCounting(int limit) {
    bool ok = reader_.ReadRawRegisters();
    while (!ok && errors_ < limit) {
        ++errors_;
        ok = reader_.ReadRawRegisters();
    }
    return ok;
}

std::string LogReadout::readSerial() {
    reader_.setRegister(model::kSerialNumberRegister, model::kLogSerialNumberBytes / 2);
    const bool ok = readCounting(kSerialErrorLimit);
    if (errors_ >= kSerialErrorLimit) stop_ = true;
    return serialText(ok ? decimalValue(reader_.decimal()) : 0);
}

void LogReadout::readHeader(const std::string& listName, const std::string& serial,
                            std::uint64_t recordCount) {
    reader_.setRegister(model::kLogHeaderRegister, model::kLogTextRegisters);
    forms::Memo& memo = window_.memo(kReadoutMemo);
    memo.clear();
    addLine(titleLine(listName, serial, readoutTimeText(window_.ui().now())));
    addLine(countLine(recordCount));
    addLine(kRuleLine);
    readCounting(kHeaderErrorLimit);
    const std::string header = kHeaderPrefix + reader_.text();
    addLine(header);
    window_.edit(kHeaderField).setText(header);
    if (errors_ >= kHeaderErrorLimit) stop_ = true;
}

// False when the list is empty.
bool LogReadout::readFirstRecord() {
    reader_.setRegister(model::kLogFirstRecordRegister, model::kLogTextRegisters);
    const bool read = readCounting(kFirstRecordErrorLimit);
    const std::string text = reader_.text();
    addRecordLine(text, read);
    if (errors_ >= kFirstRecordErrorLimit) stop_ = true;
    return text != kNoRecordFound;
}

// One record: moves on and reads it, re-reading the current record when that fails.
// Marks the readout stopped when a limit is reached. True when the record was read.
bool LogReadout::readRecord() {
    reader_.setRegister(model::kLogNextRecordRegister, model::kLogTextRegisters);
    bool ok = reader_.ReadRawRegisters();
    int repetitions = 0;
    while (!ok && repetitions < kRecordRepetitions) {
        ++repetitions;
        ++errors_;
        reader_.setRegister(model::kLogCurrentRecordRegister, model::kLogTextRegisters);
        ok = reader_.ReadRawRegisters();
    }
    if (errors_ >= kRecordErrorLimit || repetitions >= kRecordRepetitions) stop_ = true;
    return ok;
}

void LogReadout::readRecords() {
    while (!stop_) {
        window_.Reading = true;
        const bool read = readRecord();
        const std::string text = reader_.text();
        addRecordLine(text, read);
        if (text == kNoRecordFound) break;
        if (window_.CancelRequested) {
            cancelled_ = !stop_;
            break;
        }
    }
}

void LogReadout::finish(const std::string& listName, const std::string& serial) {
    const std::string tag = endTag(listName, serial, readoutTimeText(window_.ui().now()));
    addLine(kRuleLine);
    addLine(endLine(tag));
    for (std::string& line : resultLines(stop_, errors_)) addLine(std::move(line));
    // The list's own count in the head says how many there were; the last line must not
    // leave a reader believing they are all here.
    if (cancelled_) addLine(stoppedLine(n_ - 1, window_.progress_.recordCount));
    window_.SaveDialog1.fileName = proposedFileName(window_.SaveDialog1.fileName, tag);
    window_.outcome_ = ReadoutOutcome{};
    window_.outcome_.ran = true;
    window_.outcome_.stopped = stop_;
    window_.outcome_.cancelled = cancelled_;
    window_.outcome_.errors = errors_;
}

// Without the selection the device would hand out the records of whatever list it has
// selected, under this list's name: nothing is read then.
bool LogReadout::selectList(LogRegisters& device, int listIndex) {
    for (int attempt = 0; attempt < kSelectTries; ++attempt)
        if (device.selectList(static_cast<unsigned>(listIndex))) return true;
    return false;
}

void LogReadout::reportNotSelected(const std::string& listName) {
    window_.memo(kReadoutMemo).clear();
    window_.edit(kHeaderField).setText("");
    addLine(notSelectedLine(listName, kSelectTries));
    addLine(kNotSuccessfulLine);
    window_.outcome_ = ReadoutOutcome{};
    window_.outcome_.ran = true;
    window_.outcome_.notSelected = true;
}

void LogReadout::run(const std::string& listName, int listIndex) {
    const ReaderFields fields = fieldsOf(window_);
    const int tries = window_.tries();
    // The window counts as reading from here on, so that "Cancel" and closing ask first
    // instead of starting a second readout or leaving this one running unseen.
    window_.Reading = true;
    window_.progress_ = {};
    window_.showProgress();

    LogRegisters device(window_, *window_.Link().ModThread());
    if (selectList(device, listIndex)) {
        const std::uint64_t recordCount = device.recordCount();
        window_.setTries(1);
        window_.progress_.recordCount = recordCount;

        const std::string serial = readSerial();
        if (!stop_) readHeader(listName, serial, recordCount);
        if (!stop_ && readFirstRecord() && !stop_) readRecords();
        finish(listName, serial);
    } else {
        reportNotSelected(listName);
    }

    window_.Reading = false;
    restore(window_, fields);
    // A window closed meanwhile has put the link's tries back already.
    if (window_.open_) window_.setTries(tries);
    window_.button(kReadButton).setCaption("Read data");
    window_.button(kChartButton).setEnabled(window_.ChartData().has_value());
}

}  // namespace tessaline::logreader
