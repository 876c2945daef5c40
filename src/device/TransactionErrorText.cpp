/*
 * Turns the outcome of a failed transaction into a short text, choosing between a fixed busy text,
 * the name of a Modbus exception and the link's own wording.
 */
#include "device/TransactionErrorText.h"

#include "link/LinkTexts.h"

namespace tessaline::device {

namespace {

constexpr const char* kResultPrefix = "Last Result: ";

}  // namespace

std::string exceptionText(int exceptionCode) {
    switch (exceptionCode) {
        case 1:
            return "1, Illegal function";
        case 2:
            return "2, Illegal data address";
        case 3:
            return "3, Illegal data value ";
        case 4:
            return "4, Failure in associated device";
        case 6:
            return "6, Slave device busy";
        default:
            return std::to_string(exceptionCode);
    }
}

std::string failureText(modbus::TransactionResult result, modbus::LinkFailure lastResult,
                        int exceptionCode) {
    using modbus::LinkFailure;
    // Tested first, so neither the link's result nor the exception code plays a part in a refused
    // transaction.
    if (result == modbus::TransactionResult::Refused) return "Modbus Busy";
    // The device answered with an exception reply.
    if (lastResult == LinkFailure::WritingRefused || lastResult == LinkFailure::ReadingRefused) {
        return exceptionText(exceptionCode);
    }
    std::string text = modbus::resultText(modbus::failureNumber(lastResult), exceptionCode);
    const std::string prefix = kResultPrefix;
    // Cut only at the very start: "Last Result: Response Timed Out" loses 13 characters, and a
    // text without the lead stays whole.
    if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
    return text;
}

}  // namespace tessaline::device
