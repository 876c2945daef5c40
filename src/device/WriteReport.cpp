/*
 * Sums up a finished write from its parameter list: counts() sorts the statuses into totals,
 * complete() judges success from those, and notSentLabels() names what was left unsent.
 */
#include "device/WriteDevice.h"

namespace tessaline::device {

WriteCounts WriteReport::counts() const {
    WriteCounts counts;
    for (const WrittenParameter& w : parameters) {
        if (w.placeholder) continue;
        switch (w.status) {
            // Without a read-back an ordinary row keeps this status, so it adds to both
            // notVerified and written.
            case WriteStatus::Written:
                // The device clock runs on: that it took the time is all there is to confirm.
                ++(w.verify ? counts.notVerified : counts.verified);
                ++counts.written;
                break;
            case WriteStatus::Verified:
                ++counts.verified;
                ++counts.written;
                break;
            case WriteStatus::NotVerified:
                ++counts.notVerified;
                // A held row was not sent, so a changed value counts as unconfirmed but not as
                // written.
                if (!w.held) ++counts.written;
                break;
            case WriteStatus::Failed:
                ++counts.failed;
                break;
            case WriteStatus::NotSent:
                ++counts.notSent;
                break;
            case WriteStatus::Held:
                break;
        }
    }
    return counts;
}

bool WriteReport::complete(bool verifyAsked) const {
    const WriteCounts c = counts();
    if (c.failed > 0 || c.notSent > 0 || parametersFailed > 0) return false;
    if (verifyAsked) return c.notVerified == 0;
    // The notVerified total also holds rows nobody read back, so without verification a mismatch
    // is looked for by status.
    for (const WrittenParameter& w : parameters)
        if (w.status == WriteStatus::NotVerified) return false;
    return true;
}

std::vector<std::string> WriteReport::notSentLabels() const {
    std::vector<std::string> labels;
    for (const WrittenParameter& w : parameters)
        if (w.status == WriteStatus::NotSent && !w.placeholder) labels.push_back(w.label);
    return labels;
}

}  // namespace tessaline::device
