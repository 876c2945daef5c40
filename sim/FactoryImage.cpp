/*
 * Walks the factory values of a model and turns each into a number, which goes either straight
 * into the register image or into one half of a linearisation point. The control name of a value
 * leads to its parameter, and that parameter's encoding picks the route. A point is updated by
 * unpacking the table entry, replacing one half and packing it again, so the half not being set is
 * carried over.
 */
#include "sim/FactoryImage.h"

#include "model/FactoryConfiguration.h"
#include "model/RegisterEncoding.h"
#include "model/RegisterMap.h"

namespace tessaline::sim {

namespace {

using model::Encoding;
using model::FactoryValueKind;

// An empty result tells applyFactoryValues to skip the value. CurrentDateTime leaves the switch by
// its break and always ends that way, since it names no fixed number.
std::optional<std::uint64_t> numericValue(const model::FactoryValue& value,
                                          const model::Parameter& parameter) {
    switch (value.kind) {
        case FactoryValueKind::Index:
            return static_cast<std::uint64_t>(value.index);
        case FactoryValueKind::Text:
            return model::parseDecimal(value.text);
        case FactoryValueKind::Time:
            return parameter.encoding == Encoding::Hhmm ? model::hhmmValue(value.text)
                                                        : model::hhmmssValue(value.text);
        case FactoryValueKind::CurrentDateTime:
            break;
    }
    return std::nullopt;
}

void setPointHalf(PointTable& points, const model::Parameter& parameter, const std::string& control,
                  std::uint64_t half) {
    // at() throws std::out_of_range for an index outside the table. A negative index becomes a
    // huge size_t in the cast and throws too.
    std::uint64_t& point = points.at(static_cast<std::size_t>(parameter.point));
    const std::uint64_t position = model::pointPosition(point);
    const std::uint64_t factor = model::pointFactor(point);
    if (control == parameter.factorControl) {
        // When pointValue yields nothing for the combination, value_or leaves the stored point
        // unchanged.
        point = model::pointValue(half, position).value_or(point);
    } else {
        point = model::pointValue(factor, half).value_or(point);
    }
}

// The editor's analog-input factory set is tabled for the T052-A alone; a device with an
// analog input (variant A or U) of any family keeps that set in the registers its "A"
// pages share with the pulse-input pages.
std::string factorySetName(const ModelName& model) {
    const bool analogInput = model.variant == 'A' || model.variant == 'U';
    return analogInput ? "T052-A" : modelNameText(model);
}

}  // namespace

void applyFactoryValues(const ModelName& model, RegisterImage& image, PointTable& points,
                        OddPadding padding) {
    for (const model::FactoryValue& value : model::factoryValues(factorySetName(model))) {
        const model::Parameter* parameter = model::findParameterByControl(value.control);
        // The null test has to stay first, because the other two conditions dereference the
        // pointer.
        if (parameter == nullptr || parameter->encoding == Encoding::Hhmmss ||
            parameter->encoding == Encoding::Yymmdd) {
            continue;
        }
        const std::optional<std::uint64_t> number = numericValue(value, *parameter);
        if (!number) continue;  // the identity texts, which the device keeps
        if (parameter->encoding == Encoding::Point) {
            setPointHalf(points, *parameter, value.control, *number);
        } else {
            image.setValue(static_cast<std::uint16_t>(parameter->reg), parameter->bytes, *number,
                           padding);
        }
    }
}

}  // namespace tessaline::sim
