/*
 * Maps numeric link states and transaction results to fixed display texts. Both switches have a
 * default, so any number yields a text.
 */
#include "link/LinkTexts.h"

namespace tessaline::modbus {

std::string stateText(int linkState) {
    // States without a case of their own, such as 1, read as Idle.
    switch (linkState) {
        case 0:
            return "RadEzezad: Port not opened";
        case 2:
            return "RadEzezad: Sending";
        case 3:
            return "RadEzezad: Receiving";
        default:
            return "RadEzezad: Idle";
    }
}

namespace {

// A gateway answers for a device behind it with these two codes.
std::string exceptionText(int exceptionCode) {
    // The number is shown in decimal although the comparisons are in hex: 0x0B gives "11, gateway
    // target device failed to respond", while 2 gives just "2".
    std::string text = std::to_string(exceptionCode);
    if (exceptionCode == 0x0A) text += ", gateway path unavailable";
    if (exceptionCode == 0x0B) text += ", gateway target device failed to respond";
    return text;
}

}  // namespace

std::string resultText(int lastResult, int exceptionCode) {
    // Built for every result, but only 7 and 8 use it, so the exception code has no effect on the
    // other texts.
    const std::string code = exceptionText(exceptionCode);
    switch (lastResult) {
        // No result yet has its own code, which keeps it apart from success (0) and from unknown
        // numbers.
        case -1:
            return "Last Result: None";
        case 0:
            return "Last Result: Success";
        case 1:
            return "Last Result: Protocol Unknown";
        case 2:
            return "Last Result: Not Able To Send";
        case 3:
            return "Last Result: Response Timed Out";
        case 4:
            return "Last Result: Aborted";
        case 5:
            return "Last Result: Corrupted Structure";
        case 6:
            return "Last Result: Wrong Address Response";
        case 7:
            // Result 7 with exception code 10 reads "Writing not possible (ErrorCode: 10, gateway
            // path unavailable)".
            return "Last Result: Writing not possible (ErrorCode: " + code + ")";
        case 8:
            return "Last Result: Reading not possible (ErrorCode: " + code + ")";
        case 9:
            return "Last Result: Wrong Function Response";
        case 10:
            return "Last Result: Wrong Variable Response";
        case 11:
            return "Last Result: Wrong Number Of Bytes Response";
        case 12:
            return "Last Result: Wrong Response Length";
        default:
            return "Last Result: Unknown";
    }
}

}  // namespace tessaline::modbus
