#pragma once
// Texts for a failed transaction as the operation prompts and logs show them.

#include <string>

#include "link/LinkState.h"

namespace tessaline::device {

// The device's Modbus exception code as text: "2, Illegal data address"; a code without a
// name is shown as the number alone ("5").
std::string exceptionText(int exceptionCode);

// Why a transaction failed. `result` is the transaction's result (1 refused, 2 failed),
// `lastResult` the link's result code and `exceptionCode` the code of the last exception
// reply. An exception reply (link results 7 and 8) gives the exception text; any other
// failure gives the link's own text for it ("Response Timed Out"), since the exception
// code the link still holds then belongs to an earlier transaction.
std::string failureText(modbus::TransactionResult result, modbus::LinkFailure lastResult,
                        int exceptionCode);

}  // namespace tessaline::device
