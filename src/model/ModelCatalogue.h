#pragma once
// The device models the tool knows, how a model name is composed from what the device
// reports, and which tab sheets each model has.

#include <string>
#include <string_view>
#include <vector>

#include "model/SheetVisibility.h"

namespace tessaline::model {

// The eight names of the HOME page's model box, in order.
const std::vector<std::string>& modelBoxNames();
// The six names of the device-type dialog (the model box without the U variants).
const std::vector<std::string>& deviceTypeNames();

// "T" + the model code as three digits with leading zeros ("T052"); a code above 999 in
// plain decimal ("T1234").
std::string modelFamily(unsigned modelCode);

// Family + "-" + variant letter, + "-QD" for a device that logs data: "T054-P-QD". A
// letter that is no printable character (a garbled reply) shows as "?".
std::string composeModelName(unsigned modelCode, char variant, bool hasDatalog);

// The variant letter of a catalogue name: its sixth character, 0 when it is shorter.
char variantOfModelName(std::string_view model);

struct ModelPages {
    SheetVisibility sheets;
    std::string variantText;  // the variant letter applied, or empty
    bool recognised = false;
};

// The sheets shown for a model, worked out from the sheets shown now:
// 1. the variant text is `variant`, or, when that is 0, the name's sixth character;
// 2. the sheets common to every model are shown;
// 3. variant "A" or "U" shows the "A" twins (linearisation included) and hides the plain
//    ones, "P" the reverse, any other letter leaves all eight as they were;
// 4. the exact, case-sensitive model name then hides what that model lacks: the
//    linearisation page of a T052, the Datalogging page unless `hasDatalog` on a "-QD"
//    model and always on the others. Any other name ("T054-U" and the empty name
//    included) hides all fifteen sheets and is not recognised.
ModelPages pageSetForModel(std::string_view model, char variant, bool hasDatalog,
                           const SheetVisibility& current);

}  // namespace tessaline::model
