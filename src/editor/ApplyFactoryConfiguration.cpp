#include "editor/ApplyFactoryConfiguration.h"

#include <algorithm>

#include "editor/FactoryPassword.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/ScrollBox.h"
#include "forms/TimePicker.h"
#include "model/FactoryConfiguration.h"
#include "model/LocalTime.h"

namespace tessaline::editor {

namespace {

void selectIndex(forms::RadioGroup& group, int index) {
    const int last = static_cast<int>(group.items().size()) - 1;
    group.setItemIndex(std::min(index, last));
}

void apply(forms::TDorvelForm& form, const model::FactoryValue& value,
           const std::string& password) {
    switch (value.kind) {
        case model::FactoryValueKind::Index:
            selectIndex(form.radioGroup(value.control), value.index);
            break;
        case model::FactoryValueKind::Text:
            form.edit(value.control)
                .setText(value.control == model::keptParameter(model::Kept::Password).control
                             ? password
                             : value.text);
            break;
        case model::FactoryValueKind::Time:
            form.timePicker(value.control)
                .setTime(forms::TimePicker::parse(value.text).value_or(std::chrono::seconds(0)));
            break;
        case model::FactoryValueKind::CurrentDateTime:
            form.datePicker(value.control).setDate(model::localDate(form.ui().now()));
            break;
    }
}

}  // namespace

void ApplyFactoryConfiguration(forms::TDorvelForm& form, const std::string& model) {
    const std::string password = factoryPassword(form.IniFileName);
    const bool wasLoading = form.LoadingValues;
    form.LoadingValues = true;
    for (const model::FactoryValue& value : model::factoryValues(model))
        apply(form, value, password);
    form.scrollBox("ScrollBox1").scrollInView(form.edit("FrequencyEdit1"));
    form.LoadingValues = wasLoading;
    form.Updating = false;
}

}  // namespace tessaline::editor
