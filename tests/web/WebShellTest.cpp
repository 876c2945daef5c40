// The program put together with the page's user-interaction service against a simulated
// T054-P on COM200, driven as the page drives it: inputs and dialog answers from another
// thread, the model's changes read from the state board.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "app/MainWindowModel.h"
#include "forms/Edit.h"
#include "sim/Simulator.h"
#include "support/ScratchFolder.h"
#include "web/MonitorChart.h"
#include "web/WebUi.h"

namespace tessaline::web {
namespace {

using namespace std::chrono_literals;

// The search key is the field name in quotes plus a colon, hence the 3 added to its length: for
// "id" the key is 5 characters long and parsing starts right behind it. stoi stops at the first
// character after the digits. A missing field gives 0, which run() takes as no dialog.
int numberAfter(const std::string& json, const std::string& field) {
    const std::size_t at = json.find("\"" + field + "\":");
    return at == std::string::npos ? 0 : std::stoi(json.substr(at + field.size() + 3));
}

// A plain substring test, so a part must be spelled exactly as the board writes it, with no space
// after the colon.
bool has(const std::string& json, const std::string& part) {
    return json.find(part) != std::string::npos;
}

// The page: answers each dialog as `answer` says, and hands each modal window other than
// the main one to `onWindow` (which must close it). Runs on a thread of its own.
class ScriptedPage {
public:
    using Answer = std::function<std::string(const std::string& dialog)>;
    using Window = std::function<void(int id)>;

    // The thread starts in the body, once every member it uses has been set up. Both callbacks run
    // on that thread, so whatever they capture must outlive the page.
    ScriptedPage(StateBoard& board, WebUi& ui, Answer answer, Window onWindow)
        : board_(board), ui_(ui), answer_(std::move(answer)), onWindow_(std::move(onWindow)) {
        thread_ = std::thread([this] { run(); });
    }
    // The join must come before the members go, because run() uses them until it next looks at
    // done_. A callback still running is waited for.
    ~ScriptedPage() {
        done_ = true;
        thread_.join();
    }
    std::vector<std::string> dialogs() {
        const std::lock_guard lock(mutex_);
        return dialogs_;
    }

private:
    // Each pass reads the board afresh, so a change missed in one pass is found in the next. Only
    // an id above the last one answered counts as a new dialog, so a box still on the board is not
    // answered twice.
    void run() {
        int answered = 0;
        std::vector<int> windowsSeen;
        while (!done_) {
            board_.waitBeyond(board_.last(), 20ms);
            const std::string dialog = board_.get("dialog");
            const int id = numberAfter(dialog, "id");
            if (id > answered) {
                answered = id;
                {
                    // The lock is released before answer_ is called, so a slow answer does not
                    // hold up dialogs(), and an answer may itself call it.
                    const std::lock_guard lock(mutex_);
                    dialogs_.push_back(dialog);
                }
                ui_.submitAnswer(id, answer_(dialog));
            }
            // Window 1 is the main one. Only numbers 2 to 11 are looked at, so a test that opens
            // more windows needs a higher bound here and in windowWith().
            for (int window = 2; window < 12; ++window) {
                const std::string form = board_.get("form/" + std::to_string(window));
                if (has(form, "\"modal\":true") && has(form, "\"visible\":true") &&
                    std::find(windowsSeen.begin(), windowsSeen.end(), window) ==
                        windowsSeen.end()) {
                    // Noted before the call, as the window may still be on the board in the next
                    // passes and must not be handed over again.
                    windowsSeen.push_back(window);
                    onWindow_(window);
                }
                // Once its entry reads null the number is forgotten, so a later window with the
                // same number is handed over too. A window that is merely hidden stays noted.
                if (form == "null") std::erase(windowsSeen, window);
            }
        }
    }

    StateBoard& board_;
    WebUi& ui_;
    Answer answer_;
    Window onWindow_;
    // Atomic because the test's thread sets it while the page's thread reads it.
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::vector<std::string> dialogs_;
    std::thread thread_;
};

// The first of the box's buttons that says yes.
std::string agree(const std::string& dialog) {
    if (has(dialog, "\"name\":\"ok\"")) return "ok";
    if (has(dialog, "\"name\":\"yes\"")) return "yes";
    return "cancel";
}

// The model runs on the test's own thread. An input that opens a dialog therefore needs a
// ScriptedPage alive at that moment, to answer from the other thread.
class WebShellTest : public ::testing::Test {
protected:
    // The simulator comes first because its port path goes into both the ini file and the port
    // table. The form is bound before FormCreate and FormShow run, so the interface already knows
    // it when they do.
    WebShellTest() {
        sim::SimulatorOptions device;
        device.profile.model = *sim::parseModelName("T054-P");
        device.profile.serialNumber = 1234567;
        device.server.restartSilence = 0ms;
        simulator_ = sim::Simulator::onVirtualLine(device, "web-shell-test");
        dir_.write("tessaline.ini", "[Ports]\r\nCOM200=" + simulator_->portPath() +
                                        "\r\n[Modbus]\r\nPort=COM200\r\n");
        app::MainWindowOptions options;
        options.programFile = dir_.path() / "tessaline";
        options.ports = ComPortTable((dir_.path() / "root").string());
        options.ports.setPortPath(200, simulator_->portPath());
        // Sleeping costs no real time: the step is added to skipped_, and now() returns the real
        // clock plus that sum. After a sleep of 500 ms the model sees the time 500 ms further on
        // at once.
        options.clock.sleep = [this](std::chrono::milliseconds step) { skipped_ += step; };
        options.clock.now = [this] { return app::TStartUpForm::Clock::now() + skipped_; };
        model_ = std::make_unique<app::MainWindowModel>(ui_, std::move(options));
        ui_.bindMainForm(model_->Form());
        chart_ = std::make_unique<MonitorChart>(model_->Monitor(), model_->Form(), board_);
        model_->FormCreate();
        model_->FormShow();
    }
    // The chart was built on the model's monitor and form, so it goes first, while both still
    // exist.
    ~WebShellTest() override {
        ui_.stop();
        chart_.reset();
        model_->FormClose();
        ui_.closeAllForms();
    }

    std::string control(const std::string& name) const { return board_.get("control/1/" + name); }
    // The page's input, run on the model's thread (this one) as a posted job would be.
    InputResult input(const std::string& control, const std::string& action,
                      const std::string& value = {}) {
        return ui_.handleInput({1, control, action, value});
    }
    // The window on the page whose control `name` shows `text`; 0 when there is none.
    int windowWith(const std::string& name, const std::string& text) const {
        // The text may match in any field of the control's entry, and the lowest matching window
        // number wins.
        for (int window = 2; window < 12; ++window)
            if (has(board_.get("control/" + std::to_string(window) + "/" + name), text))
                return window;
        return 0;
    }
    // Agrees to every dialog of the connection. The page ends with this function, so a test that
    // expects further dialogs must set up its own. The serial number is the one the constructor
    // gave the device.
    void connect() {
        ScriptedPage page(board_, ui_, agree, [](int) {});
        ASSERT_EQ(input("ConnectButton", "click"), InputResult::Applied);
        ASSERT_EQ(model_->Form().session().ReadSerialNumber, 1234567);
    }

    // Members are destroyed in reverse order, so the model goes before skipped_, which its clock
    // uses, and before ui_, which in turn is built on board_ and dir_.
    test::ScratchFolder dir_;
    std::unique_ptr<sim::Simulator> simulator_;
    StateBoard board_;
    WebUi ui_{board_, dir_.path() / "web"};
    std::chrono::milliseconds skipped_{0};
    std::unique_ptr<app::MainWindowModel> model_;
    std::unique_ptr<MonitorChart> chart_;
};

TEST_F(WebShellTest, TheReadFillsThePagesAndAnEntryIsCorrectedOnLeaving) {
    connect();
    const forms::Edit& pulses = model_->Form().edit("FlowratePulsesEdit");
    EXPECT_FALSE(pulses.text().empty());
    EXPECT_TRUE(has(control("FlowratePulsesEdit"), "\"text\":\"" + pulses.text() + "\""));

    // The correction comes on leaving the field, so the focus has to move to another control
    // before the board shows 255 in place of 999.
    EXPECT_EQ(input("FlowratePulsesEdit", "focus"), InputResult::Applied);
    EXPECT_EQ(input("FlowratePulsesEdit", "text", "999"), InputResult::Applied);
    EXPECT_EQ(input("PulseWidthEdit", "focus"), InputResult::Applied);
    EXPECT_TRUE(has(control("FlowratePulsesEdit"), R"("text":"255")"))
        << control("FlowratePulsesEdit");
}

// The page declines the read and then releases the device: its status line says so, as
// the window's does, and the port is let go.
TEST_F(WebShellTest, TheStatusLineShowsADeclinedReadAndAReleasedDevice) {
    {
        ScriptedPage page(
            board_, ui_,
            [](const std::string& dialog) {
                // Only this question is refused; the other boxes are agreed to, so the connection
                // itself still goes through.
                return has(dialog, "Read current configuration from device?") ? "no"
                                                                              : agree(dialog);
            },
            [](int) {});
        ASSERT_EQ(input("ConnectButton", "click"), InputResult::Applied);
    }
    EXPECT_TRUE(has(control("StatusBar1"), " Status: configuration not read from the device"))
        << control("StatusBar1");

    // The same button now releases the device. No page is running here, so this click has to
    // finish without a dialog being answered.
    ASSERT_EQ(input("ConnectButton", "click"), InputResult::Applied);
    EXPECT_TRUE(has(control("StatusBar1"), " Current Device: no device connected"));
    EXPECT_TRUE(has(control("StatusBar1"), " Status: no device connected"));
    EXPECT_FALSE(model_->Modbus1().ModThread()->IsPortOpen());
}

TEST_F(WebShellTest, AWriteOffersItsChangesBeforeItIsConfirmed) {
    connect();
    input("FlowratePulsesEdit", "focus");
    input("FlowratePulsesEdit", "text", "254");
    input("PulseWidthEdit", "focus");

    int confirmations = 0;
    std::string heading;
    ScriptedPage page(
        board_, ui_,
        [&](const std::string& dialog) {
            if (!has(dialog, "showChanges")) return agree(dialog);
            // The first confirmation asks for the list of changes and the second accepts, which is
            // why two are counted below.
            return ++confirmations == 1 ? std::string("showChanges") : std::string("ok");
        },
        [&](int window) {
            heading = board_.get("control/" + std::to_string(window) + "/HeadingLabel");
            // Posted with submitInput, not run through handleInput, because this callback is on
            // the page's thread while the model's thread is busy with the upload click.
            ui_.submitInput({window, "CloseButton", "click", ""});
        });
    EXPECT_EQ(input("UploadButton", "click"), InputResult::Applied);
    EXPECT_EQ(confirmations, 2);
    EXPECT_TRUE(has(heading, "The write will change 1 parameter.")) << heading;
    EXPECT_TRUE(has(control("StatusBar1"), "values were written correctly to the device"))
        << control("StatusBar1");
}

TEST_F(WebShellTest, ASavedConfigurationIsOfferedAsADownloadAndLoadsBackAsAnUpload) {
    connect();
    // The save dialog (a window beside the main one) offers the configuration file first.
    EXPECT_EQ(input("SaveConfigButtonNew", "click"), InputResult::Applied);
    const int dialog = windowWith("Button1", "Save configuration");
    // windowWith() gives 0 when no window matches, so this also catches a save dialog that never
    // appeared.
    ASSERT_GT(dialog, 1);
    {
        ScriptedPage page(board_, ui_, agree, [](int) {});
        EXPECT_EQ(ui_.handleInput({dialog, "Button1", "click", ""}), InputResult::Applied);
    }
    ui_.pump();
    const std::string download = board_.get("download/1");
    ASSERT_TRUE(has(download, ".cvc\"}")) << download;
    const std::optional<std::filesystem::path> saved = ui_.download(1);
    ASSERT_TRUE(saved);

    // A value that differs from the saved one, so that the last check can tell whether the load
    // replaced it.
    model_->Form().edit("FlowratePulsesEdit").setText("7");
    ScriptedPage page(
        board_, ui_,
        [&](const std::string& dialog) {
            if (has(dialog, "\"label\":\"Discard\"")) return std::string("no");
            if (!has(dialog, "\"kind\":\"open\"")) return agree(dialog);
            // The upload folder belongs to one dialog, so its id is read from the dialog's own
            // text. The file must be in place before submitUpload names it.
            const int id = numberAfter(dialog, "id");
            const std::filesystem::path upload = ui_.uploadFolder(id) / "from browser.cvc";
            std::filesystem::create_directories(upload.parent_path());
            std::filesystem::copy_file(*saved, upload);
            ui_.submitUpload(id, upload);
            return std::string("none");  // not a button: ignored
        },
        [](int) {});
    EXPECT_EQ(input("LoadConfigButton", "click"), InputResult::Applied);
    EXPECT_NE(model_->Form().edit("FlowratePulsesEdit").text(), "7");
}

TEST_F(WebShellTest, TheRuntimeMonitorFeedsTheChart) {
    connect();
    ASSERT_EQ(input("MonitorCheck", "click"), InputResult::Applied);
    const auto points = [this] {
        const std::string chart = board_.get("chart");
        // One bracket opens the list and one opens each point, so [[1,2],[3,4]] has three and
        // gives 2. An empty entry gives -1, which simply keeps the wait going.
        return std::count(chart.begin(), chart.end(), '[') - 1;
    };
    EXPECT_TRUE(ui_.runUntil([&] { return points() >= 2; }, 10s)) << board_.get("chart");
    EXPECT_TRUE(has(board_.get("chart"), "\"flowName\":\"Flow rate ("));
    EXPECT_FALSE(has(control("FlowrateValueLabel"), "\"caption\":\"\""));
}

}  // namespace
}  // namespace tessaline::web
