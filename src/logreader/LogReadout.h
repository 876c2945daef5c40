#pragma once
// One readout of a log list, record by record, into the log window's readout lines.
//
// Every failed read counts as an error and is repeated. The error limits are cumulative
// over the readout: 5 once the serial number is read, 10 once the header is, 15 once the
// first record is, and 100 in the record loop, where a record that fails is re-read from
// the "current record" register (so the repetition does not move on) at most 5 times.
// Reaching a limit ends the readout; its last lines say so, as they say when the user
// stopped it. A list the device does not select after a few tries is not read at all.

#include <cstdint>
#include <string>

namespace tessaline::logreader {

class TLogdataForm;
class RawRegisterReader;
class LogRegisters;

class LogReadout {
public:
    static constexpr int kSerialErrorLimit = 5;
    static constexpr int kHeaderErrorLimit = 10;
    static constexpr int kFirstRecordErrorLimit = 15;
    static constexpr int kRecordErrorLimit = 100;
    static constexpr int kRecordRepetitions = 5;
    static constexpr int kSelectTries = 5;

    explicit LogReadout(TLogdataForm& window);
    void run(const std::string& listName, int listIndex);

private:
    bool selectList(LogRegisters& device, int listIndex);
    void reportNotSelected(const std::string& listName);
    bool readCounting(int limit);
    std::string readSerial();
    void readHeader(const std::string& listName, const std::string& serial,
                    std::uint64_t recordCount);
    bool readFirstRecord();
    void readRecords();
    bool readRecord();
    void finish(const std::string& listName, const std::string& serial);
    void addRecordLine(const std::string& text, bool read);
    void addLine(std::string line);

    TLogdataForm& window_;
    RawRegisterReader& reader_;
    int errors_ = 0;
    bool stop_ = false;
    bool cancelled_ = false;
    std::uint64_t n_ = 1;
};

}  // namespace tessaline::logreader
