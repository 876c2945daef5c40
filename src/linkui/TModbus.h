#pragma once
// The component through which a window owns a Modbus link: it drives a status bar of four
// panels (the status light, the attempt number, the link state, the last result), creates
// the link thread and its "Port Setup" dialog, offers the dialog from a popup menu, and
// tells the device operations which slave address to use.
//
// The status bar is a control of the owning window (the main window's "Modbus1"); the
// component only writes its panels. The view paints the light in panel 0 from Light() and
// LightPicture() whenever the panels change.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/ComPortTable.h"
#include "link/TModThread.h"
#include "linkui/StatusLight.h"
#include "linkui/TModConfigForm.h"
#include "ui/Ui.h"

namespace tessaline {

namespace forms {
class StatusBar;
}

class TModbus {
public:
    // The entry of the status bar's popup menu, run by showPortSetup.
    static constexpr const char* kSetupMenuCaption = "&Modbus Setup";
    // A status bar with a fifth panel shows the port in use there ("COM5 (/dev/ttyS4)").
    static constexpr int kPortPanel = 4;

    struct Options {
        // No thread and no dialog are made; a thread is given later with SetModThread.
        bool customThread = false;
        // Where the thread finds its serial ports (tests give a folder of their own).
        ComPortTable ports{};
        std::string applicationTitle = "Tessaline";
    };

    // The panels the component gives a status bar of its own.
    static std::vector<forms::PanelDesc> ComponentPanels();

    // `ui` may be null (no windows: status changes arrive on the thread that made them).
    TModbus(forms::StatusBar& bar, Ui* ui, Options options);
    TModbus(forms::StatusBar& bar, Ui* ui) : TModbus(bar, ui, Options{}) {}
    ~TModbus();
    TModbus(const TModbus&) = delete;
    TModbus& operator=(const TModbus&) = delete;

    TModThread* ModThread() const { return thread_; }
    TModConfigForm* ConfigForm() const { return dialog_.get(); }
    forms::StatusBar& Bar() const { return bar_; }

    // The dialog's slave address (1..255), or 1 without a dialog.
    std::uint8_t GetBusAddress() const;
    // 0 is ignored.
    void SetBusAddress(std::uint8_t address);

    // Property writers.
    bool AutoPort() const { return autoPort_; }
    // When set, the thread opens the first serial port that opens and the dialog follows.
    void SetAutoPort(bool autoPort);
    bool MemoRemember() const { return memoRemember_; }
    void SetMemoRemember(bool remember);
    bool ShowAddress() const { return showAddress_; }
    void SetShowAddress(bool show);
    // How many pictures the light's image list holds (0: no list, an ellipse is drawn).
    int ImageCount() const { return imageCount_; }
    void SetImageCount(int count);
    void SetMemo(TraceDisplay* memo);

    // Hands a thread to the component, taking it from the component that serves it now;
    // none lets the current one go. A thread that the caller keeps stays the caller's; a
    // thread that a component made itself moves here with its ownership. A thread this
    // component owns ends when it is let go or the component ends. The dialog stays while
    // there is a thread and is destroyed with none. Always true.
    bool SetModThread(TModThread* thread);

    // Refreshes the panel texts; the thread's status-change handler.
    void UpdateStatusBar();
    LightColour Light() const;
    // The picture of the image list to draw, -1 for the ellipse (no list) or for nothing
    // (a list with too few pictures).
    int LightPicture() const;

    // Shows the dialog without making it modal, or brings it forward when it is shown.
    void showPortSetup();

private:
    void attach(TModThread& thread);
    void releaseThread();
    void setUpDialog(TModThread& thread);

    forms::StatusBar& bar_;
    Ui* ui_;
    bool customThread_;
    std::string applicationTitle_;
    std::unique_ptr<TModThread> ownThread_;
    TModThread* thread_ = nullptr;
    std::unique_ptr<TModConfigForm> dialog_;
    TraceDisplay* memo_ = nullptr;
    bool autoPort_ = false;
    bool memoRemember_ = false;
    bool showAddress_ = false;
    int imageCount_ = 0;
    std::atomic<bool> destroying_{false};
};

}  // namespace tessaline
