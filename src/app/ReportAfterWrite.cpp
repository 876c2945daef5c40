/*
 * Works out the configuration a device is left with after a write, and a remark for the parameters
 * that need one. Two scratch editors are filled: one with the values sent, the other with the
 * values held. The second starts from the sent values, with earlier ones put back for failed or
 * unsent parameters, and then takes the values read back where verification did not succeed. The
 * remarks quote both editors, and the resulting configuration is collected from the second.
 */
#include "app/ReportAfterWrite.h"

#include "app/ConfigurationCompare.h"
#include "device/ParameterControls.h"
#include "editor/ConfigurationCollect.h"
#include "files/ConfigurationWriter.h"
#include "model/LocalTime.h"

namespace tessaline::app {

namespace {

// The read's row of each parameter of the write (the last attempt at its register and
// entry counts: a K-factor register takes its placeholder first).
std::map<const model::Parameter*, const device::WrittenParameter*> attempts(
    const forms::TDorvelForm& editor, const device::WriteReport& report) {
    // The map points into the report's rows, so it must not outlive the report.
    std::map<const model::Parameter*, const device::WrittenParameter*> found;
    const std::vector<const model::Parameter*> shown = comparedParameters(editor);
    for (const device::WrittenParameter& w : report.parameters) {
        if (w.placeholder) continue;
        // The search goes on after a match: if several parameters share a register and point, each
        // gets the row.
        for (const model::Parameter* p : shown)
            if (p->reg == w.reg && p->point == w.point) found[p] = &w;
    }
    return found;
}

// Puts back the earlier values of the parameter's control and factor control. A control without an
// earlier value, or listed as unread, keeps the value sent, since there is nothing known to fall
// back on.
void keepBefore(model::ConfigurationValues& values, const model::ConfigurationValues& before,
                const model::Parameter& p) {
    for (const std::string* control : {&p.control, &p.factorControl}) {
        if (control->empty()) continue;
        if (const auto old = before.valueOf(*control); old && !before.unread.contains(*control))
            values.values[*control] = *old;
    }
}

}  // namespace

HeldAfterWrite heldAfterWrite(const forms::TDorvelForm& form,
                              const model::ConfigurationValues& sentValues,
                              const model::ConfigurationValues& before,
                              const device::WriteReport& report) {
    HeldAfterWrite held;
    held.readBack = report.verified;
    ScratchEditor sent(form.ui(), form);
    sent.show(sentValues);
    const auto tried = attempts(sent.form(), report);

    // A parameter that failed or was never sent keeps what the device held before.
    model::ConfigurationValues values = sentValues;
    for (const auto& [p, w] : tried) {
        if (w->status == device::WriteStatus::Failed || w->status == device::WriteStatus::NotSent)
            keepBefore(values, before, *p);
    }
    ScratchEditor holds(form.ui(), form);
    holds.show(values);
    const auto today = model::localDate(form.ui().now());
    // Has to follow show(), which fills the editor with the sent values and would cover the ones
    // read back.
    for (const auto& [p, w] : tried) {
        if (w->status == device::WriteStatus::NotVerified && w->readValue)
            device::showParameterValue(holds.form(), *p, *w->readValue, today);
    }

    for (const auto& [p, w] : tried) {
        const std::string file = presentedValue(sent.form(), *p);
        const std::string device = presentedValue(holds.form(), *p);
        switch (w->status) {
            case device::WriteStatus::NotVerified:
                held.notes[p->label] =
                    w->readValue ? "sent " + file + ", holds " + device + " (not verified)"
                                 : "sent " + file + " (not read back)";
                break;
            case device::WriteStatus::Failed:
                // With 0.050 held before and 0.020 sent, this reads "0.050 (the write of 0.020
                // failed)".
                held.notes[p->label] = device + " (the write of " + file + " failed)";
                break;
            case device::WriteStatus::NotSent:
                held.notes[p->label] = device + " (" + file + " not sent)";
                break;
            case device::WriteStatus::Written:
                // A parameter written without verification being asked for gets no remark, even if
                // nothing was read back.
                if (w->verify && !held.readBack) held.notes[p->label] = file + " (not read back)";
                break;
            case device::WriteStatus::Verified:
            case device::WriteStatus::Held:
                break;
        }
    }
    held.values = editor::configurationValues(holds.form());
    // The scratch editor is not the device, so the serial number is taken from the configuration
    // read before the write.
    held.values.serialNumber = before.serialNumber;
    return held;
}

}  // namespace tessaline::app
