/*
 * Builds the table that ties each device register to its page, control, file key, factory values
 * and write rule, and answers look-ups in it. Row collects the facts of one entry through chained
 * calls, the add functions append the entries page by page, and buildTable numbers them once all
 * are in place. The table is built on first use and then stays unchanged, so the pointers and
 * references handed out remain valid until the program ends. Row order matters: look-ups that
 * return a single parameter give the first match, and the row numbers follow the order of the add
 * calls.
 */
#include "model/RegisterMap.h"

#include <algorithm>

namespace tessaline::model {

namespace {

using E = Encoding;
using F = FactorySet;

// Gives the file kind that Row::file stores. Dates, versions, the model name and the fixed-width
// numbers all fall to the default and are kept as text; a row that needs another kind overrides it
// afterwards.
FileValueKind fileKindOf(Encoding encoding) {
    switch (encoding) {
        case E::Index:
            return FileValueKind::Index;
        case E::Number:
        case E::Point:
            return FileValueKind::Number;
        case E::Hhmm:
        case E::Hhmmss:
            return FileValueKind::Time;
        default:
            return FileValueKind::Text;
    }
}

// One row, its facts added one after another.
class Row {
public:
    // Takes the facts that every row must have. The strings are taken by value and moved in, and
    // whatever no chained call sets keeps the default that Parameter gives it.
    Row(std::string label, std::string page, int reg, int bytes, Encoding encoding,
        std::string control) {
        p_.label = std::move(label);
        p_.page = std::move(page);
        p_.reg = reg;
        p_.bytes = bytes;
        p_.encoding = encoding;
        p_.control = std::move(control);
    }

    // Like the other chained calls it returns the row itself, so a whole chain can stand inside
    // push_back, where the conversion to Parameter ends it.
    Row& choices(int count) {
        p_.choices = count;
        return *this;
    }
    // Gives the row a second label for writing where it differs from the one for reading:
    // "Linearization - Enabled" is written as "Linearization - Enable".
    Row& written(std::string label) {
        p_.writeLabel = std::move(label);
        return *this;
    }
    // Tags the row so that modbusParameter can find it. It sets the kept kind as well, so an
    // earlier kept() call is overwritten and a different kind must be passed here or set later.
    Row& modbus(ModbusSetting setting, Kept kept = Kept::Line) {
        p_.modbus = setting;
        p_.kept = kept;
        return *this;
    }
    // Tags the row for keptParameter, which returns the first row of a kind; where two rows share
    // one, as the clock's time and date do, table order decides.
    Row& kept(Kept kept) {
        p_.kept = kept;
        return *this;
    }
    // Replaces the whole file record, so anything that adjusts it, such as fileKind, must come
    // later in the chain. The encoding is already known from the constructor, which lets the kind
    // be derived here.
    Row& file(std::string section, std::string key, std::string readerDefault) {
        p_.file = {std::move(section), std::move(key), fileKindOf(p_.encoding),
                   std::move(readerDefault)};
        return *this;
    }
    // Sets two facts at once: leaving out the second argument puts inDefaultFile back to Stored,
    // whatever it was before.
    Row& fileKind(FileValueKind kind, InDefaultFile inDefaultFile = InDefaultFile::Stored) {
        p_.file.kind = kind;
        p_.file.inDefaultFile = inDefaultFile;
        return *this;
    }
    // A choice's factory index.
    Row& factory(FactorySet set, int order, int index) {
        // Entries add up, so one row can belong to several factory sets, as the display rows do. A
        // literal 0 selects this overload, because an exact match to int beats the conversion to a
        // null pointer; the text "0" selects the next one.
        p_.factory.push_back({set, order, FactoryValueKind::Index, index, {}});
        return *this;
    }
    // An edit's factory text, or a clock time's.
    Row& factory(FactorySet set, int order, const char* text) {
        // The kind comes from the encoding, so "00:00" on an Hhmm row is a time while "15" on a
        // Number row is text. The -1 fills the index, which has no meaning for either.
        const bool time = p_.encoding == E::Hhmm || p_.encoding == E::Hhmmss;
        p_.factory.push_back(
            {set, order, time ? FactoryValueKind::Time : FactoryValueKind::Text, -1, text});
        return *this;
    }
    // The date picker's factory value: the PC's date.
    Row& factoryToday(FactorySet set, int order) {
        p_.factory.push_back({set, order, FactoryValueKind::CurrentDateTime, -1, {}});
        return *this;
    }

    Row& write(WriteRule rule) {
        p_.write = rule;
        return *this;
    }
    // Names the control whose visibility decides whether the value is sent. It need not be the
    // row's own: the K-factor edits name the box instead.
    Row& shownBy(std::string control) {
        p_.shownBy = std::move(control);
        return *this;
    }
    // Sent only while its own control is shown.
    Row& shownOnly() { return shownBy(p_.control); }
    // For a row that holds the number of decimals of another value. It also ties the row to its
    // own control, so a shownBy call later in the chain would replace that.
    Row& decimalsOfKFactor(std::string placeholderLabel) {
        p_.placeholderLabel = std::move(placeholderLabel);
        return shownOnly();
    }
    // For a value whose written width differs from the width read; the date is read as four bytes
    // and written as three.
    Row& writeBytes(int bytes) {
        p_.writeBytes = bytes;
        return *this;
    }
    Row& zeroSentAsOne() {
        p_.zeroSentAsOne = true;
        return *this;
    }

    // The implicit conversion hands out a copy, so changing the row afterwards does not reach a
    // Parameter already taken from it.
    operator Parameter() const { return p_; }
    // Gives the helpers below access to facts that have no chained call, or that they must test
    // before deciding.
    Parameter& parameter() { return p_; }

private:
    Parameter p_;
};

// The fifteen points of one linearisation page, kept in the file as `positionKey` and
// "FACT" followed by the point's suffix. `factoryOrder` > 0: the pulse-input table's factory
// values, its positions from that place in the common set, its factors fifteen places on.
void addPoints(std::vector<Parameter>& table, const std::string& labelStem, const std::string& page,
               const std::string& positionStem, const std::string& factorStem,
               const std::string& section, const std::string& positionKey, int factoryOrder) {
    // Points count from 0 in the code, but their names start at 1: point 0 gets the suffix "1" and
    // point 9 gets "A".
    for (int point = 0; point < kPointCount; ++point) {
        const std::string suffix(1, pointSuffix(point));
        // All points of a page share one register and one size; only the point number set below
        // tells them apart.
        Row row(labelStem + suffix, page, kPointValueRegister, kPointValueBytes, E::Point,
                positionStem + suffix);
        row.file(section, positionKey + suffix, "0");
        if (factoryOrder > 0) row.factory(F::Common, factoryOrder + point, "0");
        // The copy is taken once the chained facts are complete. The remaining ones are set on the
        // copy directly, as Row has no calls for a factor's half.
        Parameter p = row;
        p.writeLabel = "Linearization - Edit" + suffix;
        p.point = point;
        p.factorControl = factorStem + suffix;
        // Position and factor travel as one register value but have separate controls and separate
        // file keys, for example FREQ1 and FACT1 for the first frequency point.
        p.factorFile = {section, "FACT" + suffix, FileValueKind::Number, "0"};
        if (factoryOrder > 0) {
            // The factors follow all the positions in the factory order, so they start kPointCount
            // places later, and each has the factory value "1" where a position has "0".
            p.factorFactory.push_back(
                {F::Common, factoryOrder + kPointCount + point, FactoryValueKind::Text, -1, "1"});
        }
        table.push_back(std::move(p));
    }
}

// Two rows come before the Total page: the communication delay and the flowmeter's
// conversion (read again later as "Flowmeter - Unit type", which the file and the factory
// values go by).
void addLeadingRows(std::vector<Parameter>& t) {
    // The encoding already makes the file kind Number; fileKind is called for its second argument,
    // which marks the key as Defaulted in a default file.
    t.push_back(
        Row("Modbus - Communication Delay", "CommunicationSheet", 14, 2, E::Number, "CommDelayEdit")
            .modbus(ModbusSetting::Delay)
            .write(WriteRule::Leading)
            .file("COMMUNICATION", "COMMDELAY", "15")
            .fileKind(FileValueKind::Number, InDefaultFile::Defaulted)
            .factory(F::Common, 49, "15"));
    // This row only reads register 1051. As it comes before the "Unit type" row with the same
    // page, register and control, findParameterAt and findParameterByControl return this one,
    // which has no file key and no factory value. Use the label to reach the other.
    t.push_back(Row("Flowmeter - Conversion", "FlowmeterSheet", 1051, 1, E::Index,
                    "FlowmeterConversionGroup")
                    .choices(3)
                    .write(WriteRule::NotWritten));
}

// The TotalSheet and TotalASheet rows use the same registers and partly the same labels, the first
// with pulse-input factory values and the second with analog-input ones. Neither a register nor a
// label identifies a row here without its page.
void addTotal(std::vector<Parameter>& t) {
    t.push_back(Row("Total - Unit", "TotalSheet", 32, 1, E::Index, "TotalUnitGroup")
                    .choices(11)
                    .file("TOTAL", "UNIT", "1")
                    .factory(F::PulseInput, 1, 1));
    t.push_back(Row("Total - Decimals", "TotalSheet", 33, 1, E::Index, "TotalDecimalsGroup")
                    .choices(4)
                    .file("TOTAL", "DECIMALS", "0")
                    .factory(F::PulseInput, 2, 0));
    // The decimals come before the value they belong to, and the placeholder label refers to that
    // value's row.
    t.push_back(
        Row("Total - K-Factor Decimals", "TotalSheet", 37, 1, E::Index, "TotalKFactorDecimalsGroup")
            .choices(7)
            .decimalsOfKFactor("Total - K-Factor")
            .file("TOTAL", "KFACTORDECIMALS", "0")
            .factory(F::PulseInput, 3, 0));
    t.push_back(Row("Total - K-Factor", "TotalSheet", 34, 3, E::Number, "TotalKFactorEdit")
                    .shownBy("TotalKFactorBox")
                    .file("TOTAL", "KFACTOR", "1")
                    .factory(F::PulseInput, 4, "1"));
    t.push_back(Row("Total - Multiply factor", "TotalSheet", 47, 1, E::Index, "TotalMultiplyGroup")
                    .choices(4)
                    .shownOnly()
                    .file("TOTAL", "FACTORX", "0")
                    .factory(F::PulseInput, 5, 0));
    t.push_back(Row("Total - Unit", "TotalASheet", 32, 1, E::Index, "TotalAUnitGroup")
                    .choices(11)
                    .file("TOTALA", "UNIT", "1")
                    .factory(F::AnalogInput, 1, 1));
    t.push_back(Row("Total - Decimals", "TotalASheet", 33, 1, E::Index, "TotalADecimalsGroup")
                    .choices(4)
                    .file("TOTALA", "DECIMALS", "0")
                    .factory(F::AnalogInput, 2, 0));
    // Register 37 again, here for the decimals of the span, which takes the place of the K-factor
    // in register 34 on the analog page.
    t.push_back(
        Row("Total - Span Decimals", "TotalASheet", 37, 1, E::Index, "TotalASpanDecimalsGroup")
            .choices(7)
            .decimalsOfKFactor("Total - Span")
            .file("TOTALA", "SPANDECIMALS", "0")
            .factory(F::AnalogInput, 3, 0));
    t.push_back(Row("Total - Span", "TotalASheet", 34, 3, E::Number, "TotalASpanEdit")
                    .shownBy("TotalASpanBox")
                    .file("TOTALA", "SPAN", "1600")
                    .factory(F::AnalogInput, 4, "1600"));
    t.push_back(
        Row("Total - Multiply factor", "TotalASheet", 47, 1, E::Index, "TotalAMultiplyGroup")
            .choices(4)
            .shownOnly()
            .file("TOTALA", "FACTORX", "0")
            .factory(F::AnalogInput, 5, 0));
}

// Two pages share registers here as well. Pulses and cut-off exist only on the pulse page, so that
// set uses places 6 to 12 and the analog set 6 to 10, and the display values go on from 13 and 11.
void addFlowrate(std::vector<Parameter>& t) {
    t.push_back(Row("Flowrate - Unit", "FlowrateSheet", 48, 1, E::Index, "FlowrateUnitGroup")
                    .choices(19)
                    .file("FLOWRATE", "UNIT", "1")
                    .factory(F::PulseInput, 6, 2));
    t.push_back(
        Row("Flowrate - Interval", "FlowrateSheet", 49, 1, E::Index, "FlowrateIntervalGroup")
            .choices(4)
            .file("FLOWRATE", "INTERVAL", "1")
            .factory(F::PulseInput, 7, 1));
    t.push_back(
        Row("Flowrate - Decimals", "FlowrateSheet", 50, 1, E::Index, "FlowrateDecimalsGroup")
            .choices(4)
            .file("FLOWRATE", "DECIMALS", "0")
            .factory(F::PulseInput, 8, 0));
    t.push_back(Row("Flowrate - K-Factor Decimals", "FlowrateSheet", 54, 1, E::Index,
                    "FlowrateKFactorDecimalsGroup")
                    .choices(7)
                    .decimalsOfKFactor("Flowrate - K-Factor Decimals")
                    .file("FLOWRATE", "KFACTORDECIMALS", "0")
                    .factory(F::PulseInput, 9, 0));
    t.push_back(Row("Flowrate - K-Factor", "FlowrateSheet", 51, 3, E::Number, "FlowrateKFactorEdit")
                    .shownBy("FlowrateKFactorBox")
                    .file("FLOWRATE", "KFACTOR", "1")
                    .factory(F::PulseInput, 10, "1"));
    t.push_back(Row("Flowrate - Pulses", "FlowrateSheet", 55, 1, E::Number, "FlowratePulsesEdit")
                    .file("FLOWRATE", "PULSES", "10")
                    .factory(F::PulseInput, 11, "10"));
    t.push_back(Row("Flowrate - Cut-Off", "FlowrateSheet", 56, 2, E::Number, "FlowrateCutoffEdit")
                    .file("FLOWRATE", "CUTOFF", "300")
                    .factory(F::PulseInput, 12, "300"));
    t.push_back(Row("Flowrate - Unit", "FlowrateASheet", 48, 1, E::Index, "FlowrateAUnitGroup")
                    .choices(19)
                    .file("FLOWRATEA", "UNIT", "2")
                    .factory(F::AnalogInput, 6, 2));
    t.push_back(
        Row("Flowrate - Interval", "FlowrateASheet", 49, 1, E::Index, "FlowrateAIntervalGroup")
            .choices(4)
            .file("FLOWRATEA", "INTERVAL", "1")
            .factory(F::AnalogInput, 7, 0));
    t.push_back(
        Row("Flowrate - Decimals", "FlowrateASheet", 50, 1, E::Index, "FlowrateADecimalsGroup")
            .choices(4)
            .file("FLOWRATEA", "DECIMALS", "0")
            .factory(F::AnalogInput, 8, 0));
    t.push_back(Row("Flowrate - Span Decimals", "FlowrateASheet", 54, 1, E::Index,
                    "FlowrateASpanDecimalsGroup")
                    .choices(7)
                    .decimalsOfKFactor("Flowrate - Span")
                    .file("FLOWRATEA", "SPANDECIMALS", "0")
                    .factory(F::AnalogInput, 9, 0));
    t.push_back(Row("Flowrate - Span", "FlowrateASheet", 51, 3, E::Number, "FlowrateASpanEdit")
                    .shownBy("FlowrateASpanBox")
                    .file("FLOWRATEA", "SPAN", "1600")
                    .factory(F::AnalogInput, 10, "1600"));
}

// Both input sets take the display values, right after their own pages.
void addDisplay(std::vector<Parameter>& t) {
    // Each display row appears in both sets at different places, because the pulse set has two
    // more flowrate values ahead of it.
    t.push_back(Row("Display - Function", "DisplaySheet", 64, 1, E::Index, "DisplayFunctionGroup")
                    .choices(2)
                    .file("DISPLAY", "FUNCTION", "0")
                    .factory(F::PulseInput, 13, 0)
                    .factory(F::AnalogInput, 11, 0));
    // Second in the table but last of the display values in both factory sets, at 17 and 15: table
    // order and factory order are independent of each other.
    t.push_back(
        Row("Display - LCD New", "DisplaySheet", 80, 1, E::Index, "PowermanagementLCDNewGroup")
            .choices(6)
            .file("DISPLAY", "LCDNEW", "1")
            .factory(F::PulseInput, 17, 1)
            .factory(F::AnalogInput, 15, 1));
    t.push_back(
        Row("Display - Brightness", "DisplaySheet", 67, 1, E::Index, "DisplayBrightnessGroup")
            .choices(6)
            .file("DISPLAY", "BRIGHTNESS", "5")
            .factory(F::PulseInput, 14, 5)
            .factory(F::AnalogInput, 12, 5));
    t.push_back(Row("Display - Bargraph", "DisplaySheet", 58, 1, E::Index, "DisplayBargraphGroup")
                    .choices(2)
                    .file("DISPLAY", "BARGRAPH", "0")
                    .factory(F::PulseInput, 15, 1)
                    .factory(F::AnalogInput, 13, 1));
    // The reader default and the factory values are separate facts, and here all three differ:
    // "1000" for the file, "0" for pulse input and "1" for analog input. Changing one does not
    // change the others.
    t.push_back(Row("Display - Ratespan", "DisplaySheet", 59, 4, E::Number, "DisplayBargraphEdit")
                    .file("DISPLAY", "GRAPHSPAN", "1000")
                    .factory(F::PulseInput, 16, "0")
                    .factory(F::AnalogInput, 14, "1"));
}

// Unlike the pages above, the two flowmeter pages have no register in common. The FlowmeterSheet
// rows fill places 18 to 22 of the pulse set, the FlowmeterASheet rows places 16 to 20 of the
// analog set.
void addFlowmeter(std::vector<Parameter>& t) {
    t.push_back(Row("Flowmeter - Signal", "FlowmeterSheet", 96, 1, E::Index, "FlowmeterSignalGroup")
                    .choices(11)
                    .file("FLOWMETER", "SIGNAL", "8")
                    .factory(F::PulseInput, 18, 8));
    // The second row on register 1051, and the one that carries the write rule, the file key and
    // the factory value. Its factory place is 20, after the unit's 19, although it stands before
    // the unit in the table.
    t.push_back(Row("Flowmeter - Unit type", "FlowmeterSheet", 1051, 1, E::Index,
                    "FlowmeterConversionGroup")
                    .choices(3)
                    .write(WriteRule::Leading)
                    .file("FLOWMETER", "UNITCONVERSION", "1")
                    .factory(F::PulseInput, 20, 1));
    // The control that holds the choice and the box whose visibility matters have different names,
    // so shownBy is given explicitly instead of shownOnly.
    t.push_back(Row("Flowmeter - Unit", "FlowmeterSheet", 1050, 1, E::Index, "FlowmeterUnitGroup")
                    .choices(11)
                    .shownBy("FlowmeterUnitGroupBox")
                    .file("FLOWMETER", "UNIT", "1")
                    .factory(F::PulseInput, 19, 1));
    t.push_back(Row("Flowmeter - K-Factor Decimals", "FlowmeterSheet", 1049, 1, E::Index,
                    "FlowmeterKFactorDecimalsGroup")
                    .choices(7)
                    .decimalsOfKFactor("Flowmeter - K-Factor")
                    .file("FLOWMETER", "KFACTORDECIMALS", "0")
                    .factory(F::PulseInput, 21, 0));
    t.push_back(
        Row("Flowmeter - K-Factor", "FlowmeterSheet", 1046, 3, E::Number, "FlowmeterKFactorEdit")
            .shownBy("FlowmeterKFactorBox")
            .file("FLOWMETER", "KFACTOR", "1")
            .factory(F::PulseInput, 22, "1"));
    t.push_back(
        Row("Flowmeter - Formula", "FlowmeterASheet", 98, 1, E::Index, "FlowmeterAFormulaGroup")
            .choices(2)
            .file("FLOWMETERA", "FORMULA", "0")
            .factory(F::AnalogInput, 16, 0));
    t.push_back(
        Row("Flowmeter - Filter", "FlowmeterASheet", 99, 1, E::Number, "FlowmeterAFilterEdit")
            .shownBy("FlowmeterAFilterBox")
            .file("FLOWMETERA", "FILTER", "1")
            .factory(F::AnalogInput, 17, "1"));
    t.push_back(
        Row("Flowmeter - Cut-off", "FlowmeterASheet", 100, 2, E::Number, "FlowmeterACutOffEdit")
            .shownBy("FlowmeterACutOffBox")
            .file("FLOWMETERA", "CUTOFF", "0")
            .factory(F::AnalogInput, 18, "0"));
    // The two calibration rows are marked read-only for writing, yet they keep a file key and a
    // factory value like any other choice.
    t.push_back(
        Row("Flowmeter - Calib Lo", "FlowmeterASheet", 102, 1, E::Index, "FlowmeterACalibLoGroup")
            .choices(2)
            .write(WriteRule::ReadOnly)
            .file("FLOWMETERA", "CALIBLO", "1")
            .factory(F::AnalogInput, 19, 1));
    t.push_back(
        Row("Flowmeter - Calib Hi", "FlowmeterASheet", 103, 1, E::Index, "FlowmeterACalibHiGroup")
            .choices(2)
            .write(WriteRule::ReadOnly)
            .file("FLOWMETERA", "CALIBHI", "1")
            .factory(F::AnalogInput, 20, 1));
}

// The frequency page takes its factory values from the common set, while the percentage page adds
// only its enable choice, at place 21 of the analog set. Both pages read their points from the
// same register, so the page is needed to tell them apart.
void addLinearisation(std::vector<Parameter>& t) {
    t.push_back(Row("Linearization - Enabled", "LinearisationSheet", 1038, 1, E::Index,
                    "LinearisationEnableGroup")
                    .choices(2)
                    .written("Linearization - Enable")
                    .file("LINEARISATION", "LINEARISE", "0")
                    .factory(F::Common, 1, 0));
    t.push_back(Row("Linearization - Decimals", "LinearisationSheet", 1039, 1, E::Index,
                    "LinearisationDecimalsGroup")
                    .choices(4)
                    .file("LINEARISATION", "DECIMALS", "1")
                    .factory(F::Common, 2, 1));
    // Starting at 4, the positions take places 4 to 18 of the common set and the factors 19 to 33,
    // so the analog output goes on at 34. Place 3 belongs to the factor choice in
    // buildEditorSettings.
    addPoints(t, "Linearization - Frequencies ", "LinearisationSheet", "FrequencyEdit",
              "FactorEdit", "LINEARISATION", "FREQ", 4);
    t.push_back(Row("Linearization - Enabled", "LinearisationASheet", 1038, 1, E::Index,
                    "LinearisationAEnableGroup")
                    .choices(2)
                    .written("Linearization - Enable")
                    .file("LINEARISATIONA", "LINEARISE", "0")
                    .factory(F::AnalogInput, 21, 0));
    // The 0 means that these points get no factory values. Their factor keys are again FACT1 and
    // so on, kept apart from those of the frequency page by the section name.
    addPoints(t, "Linearization - Percentage ", "LinearisationASheet", "PercEdit", "FactorAEdit",
              "LINEARISATIONA", "PERC", 0);
}

// Takes places 34 to 43 of the common set, analog output first and then pulse output. A value
// added in between shifts every later place in that set.
void addOutputs(std::vector<Parameter>& t) {
    t.push_back(Row("Analog Output - Enabled", "AnalogSheet", 112, 1, E::Index, "AnalogEnableGroup")
                    .choices(2)
                    .written("Analog Output - Enable")
                    .file("ANALOG", "ENABLE", "0")
                    .factory(F::Common, 34, 0));
    t.push_back(
        Row("Analog Output - Flowrate Min", "AnalogSheet", 113, 3, E::Number, "AnalogMinEdit")
            .file("ANALOG", "RATEMIN", "0")
            .factory(F::Common, 35, "0"));
    t.push_back(
        Row("Analog Output - Flowrate Max", "AnalogSheet", 116, 3, E::Number, "AnalogMaxEdit")
            .file("ANALOG", "RATEMAX", "99999")
            .factory(F::Common, 36, "99999"));
    t.push_back(Row("Analog Output - Cut-Off", "AnalogSheet", 119, 2, E::Number, "AnalogCutoffEdit")
                    .file("ANALOG", "CUTOFF", "0")
                    .factory(F::Common, 37, "0"));
    // The two tune values are read, filed and given factory values like their neighbours; only the
    // write rule sets them apart from a plain row.
    t.push_back(Row("Analog Output - Tune Min", "AnalogSheet", kTuneMinRegister, kTuneBytes,
                    E::Number, "AnalogTuneMinEdit")
                    .write(WriteRule::ByCalibration)
                    .file("ANALOG", "TUNEMIN", "0")
                    .factory(F::Common, 38, "0"));
    t.push_back(Row("Analog Output - Tune Max", "AnalogSheet", kTuneMaxRegister, kTuneBytes,
                    E::Number, "AnalogTuneMaxEdit")
                    .write(WriteRule::ByCalibration)
                    .file("ANALOG", "TUNEMAX", "9999")
                    .factory(F::Common, 39, "9999"));
    // The only row marked to send a 0 as 1; its file and factory values are 1 as well.
    t.push_back(Row("Analog Output - Filter", "AnalogSheet", 127, 1, E::Number, "AnalogFilterEdit")
                    .zeroSentAsOne()
                    .file("ANALOG", "FILTER", "1")
                    .factory(F::Common, 40, "1"));
    // Width and amount are read under a longer label than the one they are written under, hence
    // the separate write labels on these two rows.
    t.push_back(Row("Pulse Output - Pulse Width", "PulseSheet", 128, 1, E::Number, "PulseWidthEdit")
                    .written("Pulse Output - Width")
                    .file("PULSE", "WIDTH", "0")
                    .factory(F::Common, 41, "0"));
    t.push_back(Row("Pulse Output - Decimals", "PulseSheet", 133, 1, E::Index, "PulseDecimalsGroup")
                    .choices(4)
                    .file("PULSE", "DECIMALS", "0")
                    .factory(F::Common, 42, 0));
    t.push_back(
        Row("Pulse Output - Pulse Amount", "PulseSheet", 130, 3, E::Number, "PulseAmountEdit")
            .written("Pulse Output - Amount")
            .file("PULSE", "AMOUNT", "1000")
            .factory(F::Common, 43, "1000"));
}

// The Modbus page is kept in the file but not in a default file.
Row modbusRow(Row row, ModbusSetting setting, const char* key, const char* readerDefault) {
    // The row comes in by value, already holding its choices and factory place, and the facts
    // common to the Modbus page are added here. Address gets a kept kind of its own; the other
    // settings share Line.
    row.modbus(setting, setting == ModbusSetting::Address ? Kept::Address : Kept::Line)
        .write(WriteRule::Sequence)
        .file("COMMUNICATION", key, readerDefault);
    // Must follow file(), which replaces the whole record. Setting the field directly leaves the
    // derived kind alone, whereas fileKind would need it repeated.
    row.parameter().file.inDefaultFile = InDefaultFile::Defaulted;
    return row;
}

// The factory places run 44, 45, 46, 48, 47: parity stands before data bits in the table but after
// them in the factory order. Place 49 is the communication delay among the leading rows.
void addModbus(std::vector<Parameter>& t) {
    t.push_back(modbusRow(
        Row("Modbus - Mode", "CommunicationSheet", 146, 1, E::Index, "CommunicProtocolGroup")
            .choices(3)
            .factory(F::Common, 44, 1),
        ModbusSetting::Mode, "PROTOCOL", "1"));
    t.push_back(modbusRow(
        Row("Modbus - Speed", "CommunicationSheet", 144, 1, E::Index, "CommunicSpeedGroup")
            .choices(7)
            .factory(F::Common, 45, 3),
        ModbusSetting::Speed, "SPEED", "3"));
    // Held in a variable because one more fact has to change after modbusRow has filled in the
    // file record.
    Row address = modbusRow(
        Row("Modbus - Address", "CommunicationSheet", 145, 1, E::Number, "CommunicAddressEdit")
            .written("Modbus - Bus Address")
            .factory(F::Common, 46, "1"),
        ModbusSetting::Address, "ADDRESS", "1");
    // The Number encoding would give a numeric file kind, but the address is kept as text.
    address.parameter().file.kind = FileValueKind::Text;
    t.push_back(std::move(address));
    t.push_back(modbusRow(
        Row("Modbus - Parity", "CommunicationSheet", 1272, 1, E::Index, "CommunicParityGroup")
            .choices(3)
            .factory(F::Common, 48, 0),
        ModbusSetting::Parity, "PARITY", "0"));
    // Read only while the data bits group is enabled.
    t.push_back(modbusRow(
        Row("Modbus - Databits", "CommunicationSheet", 1271, 1, E::Index, "CommunicDatabitsGroup")
            .choices(2)
            .factory(F::Common, 47, 0),
        ModbusSetting::DataBits, "DATABITS", "0"));
}

// Takes places 50 to 55 of the common set. The last two rows, the clock's time and date, have no
// file key.
void addDatalogging(std::vector<Parameter>& t) {
    t.push_back(
        Row("Datalogging - Log Interval", "LogParamSheet", 576, 2, E::Index, "DataLogIntervalGroup")
            .choices(11)
            .file("DATALOGGING", "LOGINT", "0")
            .factory(F::Common, 50, 0));
    t.push_back(
        Row("Datalogging - Daily Log", "LogParamSheet", 577, 2, E::Index, "DataLogDailyGroup")
            .choices(3)
            .file("DATALOGGING", "DAILYLOG", "0")
            .factory(F::Common, 51, 0));
    // The register holds only hours and minutes, so the factory text is "00:00", while the file's
    // reader default also has seconds. The encoding makes both of them times.
    t.push_back(Row("Datalogging - Daily 1", "LogParamSheet", 578, 2, E::Hhmm, "DataLogDaily1")
                    .written("Datalogging - Daily Hour 1")
                    .file("DATALOGGING", "DAILY1", "00:00:00")
                    .factory(F::Common, 52, "00:00"));
    t.push_back(Row("Datalogging - Daily 2", "LogParamSheet", 580, 2, E::Hhmm, "DataLogDaily2")
                    .written("Datalogging - Daily Hour 2")
                    .file("DATALOGGING", "DAILY2", "00:00:00")
                    .factory(F::Common, 53, "00:00"));
    // Shares Kept::Clock with the date below; as this row comes first, keptParameter returns the
    // time for that kind.
    t.push_back(Row("Datalogging - Time", "LogParamSheet", 176, 4, E::Hhmmss, "pickTime")
                    .kept(Kept::Clock)
                    .write(WriteRule::OnRequest)
                    .factory(F::Common, 54, "00:00:00"));
    // Four bytes are read but three are written, so the width of a write must come from
    // writeBytes. The factory value is no fixed text but the current date.
    t.push_back(Row("Datalogging - Date", "LogParamSheet", 179, 4, E::Yymmdd, "pickDate")
                    .kept(Kept::Clock)
                    .writeBytes(3)
                    .factoryToday(F::Common, 55));
}

// The texts that name one device are left out of a default file.
Row deviceText(Row row, const char* key, int factoryOrder, const char* factory) {
    // Only the plain Value rule is turned into NotWritten. A rule chosen before the call stays,
    // which is how the password row keeps IfEntered.
    if (row.parameter().write == WriteRule::Value) row.write(WriteRule::NotWritten);
    // file() has to come before fileKind(), because it would otherwise reset the Emptied mark.
    row.file("OTHERS", key, "Not set")
        .fileKind(FileValueKind::Text, InDefaultFile::Emptied)
        .factory(F::Common, factoryOrder, factory);
    return row;
}

void addOthers(std::vector<Parameter>& t) {
    // The model name is composed of the model code and the variant letter; both rows
    // carry the same label and fill OthersModelEdit together.
    t.push_back(
        Row("Others - Model", "OthersSheet", kModelCodeRegister, kModelCodeBytes, E::Model, "")
            .write(WriteRule::NotWritten));
    // Of the two model rows this one has the control, the file key and the factory place. A
    // look-up by control finds this row, but findParameterByLabel returns the model code row,
    // which comes first; findParametersByLabel gives both.
    t.push_back(deviceText(Row("Others - Model", "OthersSheet", kVariantRegister, kVariantBytes,
                               E::Model, "OthersModelEdit"),
                           "MODEL", 56, ""));
    // The version vvvvvv needs three bytes, as identification reads it: two would keep only
    // the high register, which holds nothing but the pad byte and the top digits.
    t.push_back(deviceText(Row("Others - Software Version", "OthersSheet", kFirmwareVersionRegister,
                               kFirmwareVersionBytes, E::Version, "OthersVersionEdit"),
                           "VERSION", 57, ""));
    // Seven digits with leading zeros are a text, so the file keeps "0012345" and not the bare
    // number.
    t.push_back(
        deviceText(Row("Others - Serial Number", "OthersSheet", kIdentitySerialNumberRegister,
                       kIdentitySerialNumberBytes, E::SevenDigits, "OthersSerialEdit"),
                   "SERIAL", 58, ""));
    // The kept kind and the write rule must be set before deviceText runs, since that function
    // looks at the rule to decide whether to change it.
    t.push_back(deviceText(
        Row("Others - Password", "OthersSheet", 168, 2, E::FourDigits, "OthersPasswordEdit")
            .kept(Kept::Password)
            .write(WriteRule::IfEntered),
        "PASSWORD", 59, "8739"));
    // Factory place 61 comes after the tag number's 60, although this row stands first in the
    // table.
    t.push_back(Row("Others - Keylock", "OthersSheet", 139, 1, E::Index, "OthersKeylockGroup")
                    .choices(2)
                    .file("OTHERS", "KEYLOCK", "1")
                    .factory(F::Common, 61, 1));
    t.push_back(Row("Others - Tagnumber", "OthersSheet", 170, 3, E::Number, "OthersTagEdit")
                    .kept(Kept::Tag)
                    .file("OTHERS", "TAG", "0")
                    .factory(F::Common, 60, "0"));
}

// Appends the pages in a fixed order that the first-match look-ups depend on: the leading
// conversion row, for example, must stay ahead of the flowmeter page.
std::vector<Parameter> buildTable() {
    std::vector<Parameter> table;
    addLeadingRows(table);
    addTotal(table);
    addFlowrate(table);
    addDisplay(table);
    addFlowmeter(table);
    addLinearisation(table);
    addOutputs(table);
    addModbus(table);
    addDatalogging(table);
    addOthers(table);
    // Numbers start at 1 and are given only when the table is complete. With two leading rows the
    // first Total row gets 3, and a row inserted anywhere raises the number of every row after it.
    for (std::size_t i = 0; i < table.size(); ++i) table[i].row = static_cast<int>(i + 1);
    return table;
}

// Holds a setting without a device register: its register, size and label are empty, but it has a
// control, a file key and place 3 in the common factory set. It stays out of parameterTable, so
// the look-ups below do not find it.
std::vector<Parameter> buildEditorSettings() {
    std::vector<Parameter> settings;
    settings.push_back(Row("", "LinearisationSheet", 0, 0, E::Index, "LinearisationFactorGroup")
                           .file("LINEARISATION", "FACTORS", "1")
                           .factory(F::Common, 3, 1));
    return settings;
}

}  // namespace

const std::vector<Parameter>& editorSettings() {
    // A function-local static is built once, on the first call, even when several threads arrive
    // together.
    static const std::vector<Parameter> settings = buildEditorSettings();
    return settings;
}

// The result is dereferenced without a check, so some row must carry the setting. The table covers
// Delay, Mode, Speed, Address, Parity and DataBits; a new setting needs its row before anyone asks
// for it.
const Parameter& modbusParameter(ModbusSetting setting) {
    const auto& table = parameterTable();
    return *std::find_if(table.begin(), table.end(),
                         [setting](const Parameter& p) { return p.modbus == setting; });
}

// As above, a row of that kind must exist. Where several do, the first one counts: Line gives the
// communication delay, which is row 1.
const Parameter& keptParameter(Kept kept) {
    const auto& table = parameterTable();
    return *std::find_if(table.begin(), table.end(),
                         [kept](const Parameter& p) { return p.kept == kept; });
}

// The page is part of the key because the pulse and analog pages reuse registers. For the shared
// register of the linearisation points it returns point 0 of that page.
const Parameter* findParameterAt(std::string_view page, int reg) {
    for (const Parameter& p : parameterTable()) {
        if (p.page == page && p.reg == reg) return &p;
    }
    return nullptr;
}

const std::vector<Parameter>& parameterTable() {
    // The table is const and never grows after this, which is what keeps the pointers returned by
    // the look-ups valid.
    static const std::vector<Parameter> table = buildTable();
    return table;
}

// Either edit of a linearisation point leads to the same row: "FrequencyEdit3" and "FactorEdit3"
// both return point 2. A caller that needs to know which half it has must compare the name with
// factorControl. Gives null for an unknown control.
const Parameter* findParameterByControl(std::string_view control) {
    const auto& table = parameterTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const Parameter& p) {
        // The model code row has an empty control name, so without the first test an empty
        // argument would match it.
        return !control.empty() && (p.control == control || p.factorControl == control);
    });
    return it == table.end() ? nullptr : &*it;
}

// Returns every match in table order, or an empty list. "Total - Unit" gives two rows, one for
// each Total page.
std::vector<const Parameter*> findParametersByLabel(std::string_view label) {
    std::vector<const Parameter*> found;
    for (const Parameter& p : parameterTable()) {
        if (p.label == label) found.push_back(&p);
    }
    return found;
}

// The page narrows the label down, but the pair need not be unique; the first match in table order
// is returned, or null when there is none.
const Parameter* findParameterByLabel(std::string_view label, std::string_view page) {
    for (const Parameter* p : findParametersByLabel(label)) {
        if (p->page == page) return p;
    }
    return nullptr;
}

// Points 0 to 8 give '1' to '9' and points 9 to 14 give 'A' to 'F': for 10 that is 'A' + 1, or
// 'B'. The point must not be negative. Control names and file keys are built from this character,
// so changing it changes both.
char pointSuffix(int point) {
    return point < 9 ? static_cast<char>('1' + point) : static_cast<char>('A' + point - 9);
}

}  // namespace tessaline::model
