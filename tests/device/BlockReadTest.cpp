// Block reads against a simulated device: a read, a verification and the runtime values
// come out exactly as value by value, with fewer requests where the device answers blocks,
// and with the same prompts and logs where it does not.

#include <gmock/gmock.h>

#include "app/EditorFiles.h"
#include "device/Identification.h"
#include "device/ReadDevice.h"
#include "device/RuntimeReading.h"
#include "files/ConfigurationWriter.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

constexpr const char* kReadLog = "ReadLog20240131-142503.txt";

// What a read leaves behind for the user: the editor's configuration as a file, the
// messages and the read log.
struct ReadOutcome {
    std::string file;
    std::vector<std::string> messages;
    std::string log;
    bool succeeded = false;
    std::size_t requests = 0;

    bool sameForTheUser(const ReadOutcome& o) const {
        return file == o.file && messages == o.messages && log == o.log && succeeded == o.succeeded;
    }
};

class BlockRead : public DeviceBench {
protected:
    void connect(const std::string& model, bool readsGaps) {
        sim::SimulatorOptions options;
        options.profile.model = *sim::parseModelName(model);
        options.profile.readsUnusedRegisters = readsGaps;
        startDevice(options);
        form.ShowPopups = false;
        ASSERT_TRUE(device::identifyDevice(form, link));
        form.ShowPopups = true;
        ui.clearRecords();
    }

    ReadOutcome read(const BlockReadSettings& blocks) {
        link.blocks = blocks;
        std::filesystem::remove(kReadLog);
        ui.clearRecords();
        const std::size_t before = faults->sent().size();
        ReadOutcome outcome;
        outcome.succeeded = device::readConfiguration(form, link).succeeded;
        outcome.requests = faults->sent().size() - before;
        outcome.messages = messageTexts();
        outcome.file = app::configurationText(
            form, {form.session().CurrentDevice.modelId(), "=", false, "", ""});
        if (std::filesystem::exists(kReadLog)) outcome.log = fileText(kReadLog);
        return outcome;
    }
};

constexpr BlockReadSettings kOff{};

struct Setting {
    int gap, most;
};
constexpr Setting kSettings[] = {{0, 32}, {2, 8}, {4, 125}};

TEST_F(BlockRead, AFullReadGivesTheSameConfigurationWithFewerRequests) {
    for (const char* model : {"T054-P-QD", "T052-A"}) {
        connect(model, true);
        ui.acceptOkBoxes();
        const ReadOutcome plain = read(kOff);
        for (const Setting& s : kSettings) {
            SCOPED_TRACE(std::string(model) + " gap " + std::to_string(s.gap) + " most " +
                         std::to_string(s.most));
            const ReadOutcome blocks = read({true, s.gap, s.most});
            EXPECT_TRUE(blocks.sameForTheUser(plain));
            EXPECT_THAT(blocks.messages, ::testing::ElementsAre("Read out all values correctly."));
            EXPECT_LT(blocks.requests, plain.requests);
        }
    }
}

// The simulated device, like the real ones, refuses a read that spans registers no
// parameter uses: such blocks fall back to one read per parameter, and are not asked for
// again in this session.
TEST_F(BlockRead, ADeviceRefusingUnusedRegistersIsReadValueByValue) {
    connect("T054-P-QD", false);
    ui.acceptOkBoxes();
    const ReadOutcome plain = read(kOff);
    const BlockReadSettings wide{true, 4, 125};
    const ReadOutcome first = read(wide);
    EXPECT_TRUE(first.sameForTheUser(plain));
    const std::size_t refused = form.session().RefusedBlocks.size();
    EXPECT_GT(refused, 0u);

    const ReadOutcome again = read(wide);
    EXPECT_TRUE(again.sameForTheUser(plain));
    EXPECT_EQ(form.session().RefusedBlocks.size(), refused) << "no refusal twice";
    EXPECT_EQ(again.requests, first.requests - refused);
}

// A block whose reply is lost is read again parameter by parameter; the parameter that
// still fails is prompted for and logged as without blocks.
TEST_F(BlockRead, ALostReplyInsideABlockGivesThePromptsOfTheParameter) {
    connect("T054-P", true);
    // "Flowrate - Interval" (register 49) lies inside the Flow Rate page's block.
    faults->failCovering(kReadFunction, 49, 0);
    const auto readAnsweringYes = [this](const BlockReadSettings& blocks) {
        ui.answer(MsgResult::Yes);
        ui.acceptOkBoxes();
        return read(blocks);
    };
    const ReadOutcome plain = readAnsweringYes(kOff);
    ASSERT_EQ(plain.messages.size(), 2u);
    EXPECT_THAT(plain.messages[0], ::testing::HasSubstr("Unable to read Flowrate - Interval"));
    EXPECT_THAT(plain.log, ::testing::HasSubstr("Flowrate - Interval, Value: 0, Error: "));
    for (const Setting& s : kSettings) {
        SCOPED_TRACE("gap " + std::to_string(s.gap));
        EXPECT_TRUE(readAnsweringYes({true, s.gap, s.most}).sameForTheUser(plain));
    }
    EXPECT_TRUE(form.session().RefusedBlocks.empty()) << "a lost reply is no refusal";
}

TEST_F(BlockRead, RuntimeValuesComeInOneRequestWhereTheDeviceAllows) {
    for (const bool readsGaps : {true, false}) {
        SCOPED_TRACE(readsGaps ? "reads gaps" : "refuses gaps");
        connect("T054-P", readsGaps);
        link.blocks = {true, 3, 32};
        device::RuntimeReading plain;
        device::RuntimeReading blocks;
        std::vector<model::RegisterSpan> refused;
        const std::size_t before = faults->sent().size();
        ASSERT_TRUE(device::readRuntimeReading(link, blocks, &refused));
        const std::size_t requests = faults->sent().size() - before;
        link.blocks = {};
        ASSERT_TRUE(device::readRuntimeReading(link, plain));
        // Flow rate 572, total 566 and accumulated total 560 in one; battery and error
        // status alone. Where the device refuses, one try more than value by value.
        EXPECT_EQ(requests, readsGaps ? 3u : 6u);
        EXPECT_EQ(refused.size(), readsGaps ? 0u : 1u);
        EXPECT_EQ(blocks.battery, plain.battery);
        EXPECT_EQ(blocks.errorStatus, plain.errorStatus);
    }
}

}  // namespace
}  // namespace tessaline::test
