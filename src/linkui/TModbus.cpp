/*
 * Ties one link thread, its setup dialog and a status bar together. The thread is either made and
 * owned here or lent by the caller, and ownThread_ tells the two apart: it is set only for a
 * thread that must end with this component. Settings made through the setters are kept in fields
 * as well, so attach can pass them to a thread that arrives later. Status changes come back
 * through the handler set in attach, which rewrites the panels and then the dialog's port status.
 */
#include "linkui/TModbus.h"

#include <algorithm>

#include "forms/StatusBar.h"

namespace tessaline {

// The order matches the indexes 0 to 3 that UpdateStatusBar writes. Four panels are also the
// fewest it accepts, and they leave out the port panel at index 4.
std::vector<forms::PanelDesc> TModbus::ComponentPanels() {
    return {{.text = "StatusLed", .width = 17, .ownerDrawn = true},
            {.text = "0", .width = 40, .alignment = forms::Alignment::Center},
            {.text = "RadEzezad: Not Avaliable", .width = 150},
            {.text = "Last Result: none", .width = 50}};
}

TModbus::TModbus(forms::StatusBar& bar, Ui* ui, Options options)
    : bar_(bar),
      ui_(ui),
      customThread_(options.customThread),
      applicationTitle_(std::move(options.applicationTitle)) {
    if (!customThread_) {
        ownThread_ = std::make_unique<TModThread>(ui_, autoPort_, std::move(options.ports));
        thread_ = ownThread_.get();
        setUpDialog(*thread_);
        attach(*thread_);
    }
    UpdateStatusBar();
}

TModbus::~TModbus() {
    // Set first, so that a status change reported during the teardown leaves the bar and the
    // dialog alone. The dialog goes before the thread because it holds a plain pointer to it.
    destroying_ = true;
    if (dialog_) dialog_->setVisible(false);
    dialog_.reset();
    releaseThread();
}

void TModbus::setUpDialog(TModThread& thread) {
    if (dialog_)
        dialog_->AttachThread(&thread);
    else
        dialog_ = std::make_unique<TModConfigForm>(&thread, applicationTitle_);
    dialog_->ShowBusAddress(showAddress_);
}

void TModbus::attach(TModThread& thread) {
    thread.AttachOwner(this);
    thread.SetOnStatusChange([this] { UpdateStatusBar(); });
    thread.AttachMemo(memo_);
    thread.SetMemoRemember(memoRemember_);
}

// The thread stops reporting to this component; the component's own thread ends.
void TModbus::releaseThread() {
    if (thread_ == nullptr) return;
    if (thread_->Owner() == this) thread_->AttachOwner(nullptr);
    // False for a lent thread, and also for one whose ownership SetModThread has just moved to
    // another component: ownThread_ is then empty, so the thread keeps running.
    if (thread_ == ownThread_.get()) {
        thread_->Shutdown();
        ownThread_.reset();
    }
    thread_ = nullptr;
}

bool TModbus::SetModThread(TModThread* thread) {
    // Also covers none to none. Without it, handing over the thread already served would make this
    // component, as its own holder, drop its dialog.
    if (thread == thread_) return true;
    // A thread that another component made itself changes hands with its ownership, so
    // that letting it go there does not end it, and it ends with this component instead.
    std::unique_ptr<TModThread> adopted;
    if (thread != nullptr) {
        TModbus* holder = thread->Owner();
        if (holder != nullptr && holder->ownThread_.get() == thread) {
            adopted = std::move(holder->ownThread_);
        }
        if (holder != nullptr) holder->SetModThread(nullptr);
    }
    // Must come before ownThread_ is assigned: the assignment would destroy the old own thread
    // without its Shutdown and leave thread_ dangling.
    releaseThread();
    if (adopted) ownThread_ = std::move(adopted);
    if (thread != nullptr) {
        thread_ = thread;
        attach(*thread);
        setUpDialog(*thread);
    } else if (dialog_) {
        dialog_->setVisible(false);
        dialog_.reset();
    }
    UpdateStatusBar();
    return true;
}

std::uint8_t TModbus::GetBusAddress() const {
    return dialog_ ? static_cast<std::uint8_t>(dialog_->GetSlaveAddress()) : 1;
}

void TModbus::SetBusAddress(std::uint8_t address) {
    if (address != 0 && dialog_) dialog_->SetSlaveAddress(address);
}

void TModbus::SetAutoPort(bool autoPort) {
    autoPort_ = autoPort;
    // Switching off only stores the flag; a port that is already open is not touched.
    if (!autoPort_ || thread_ == nullptr) return;
    thread_->AutoOpenPort();
    if (dialog_) dialog_->RefreshFromThread();
}

void TModbus::SetMemoRemember(bool remember) {
    memoRemember_ = remember;
    if (thread_ != nullptr) thread_->SetMemoRemember(remember);
}

void TModbus::SetShowAddress(bool show) {
    showAddress_ = show;
    if (dialog_) dialog_->ShowBusAddress(show);
}

void TModbus::SetImageCount(int count) {
    if (count == imageCount_) return;
    // A negative count is stored as 0, which makes LightPicture return -1.
    imageCount_ = std::max(count, 0);
    UpdateStatusBar();
}

void TModbus::SetMemo(TraceDisplay* memo) {
    memo_ = memo;
    if (thread_ != nullptr) thread_->AttachMemo(memo);
}

void TModbus::UpdateStatusBar() {
    if (destroying_ || bar_.panelCount() < 4) return;
    if (thread_ == nullptr) {
        bar_.setPanelText(0, "0");
        bar_.setPanelText(1, "0");
        bar_.setPanelText(2, "RadEzezad Not Avaliable");
        bar_.setPanelText(3, "Last Result: None");
        return;
    }
    bar_.setPanelText(0, std::to_string(modbus::stateNumber(thread_->LinkState())));
    bar_.setPanelText(1, thread_->TryCountText());
    bar_.setPanelText(2, thread_->StateText());
    bar_.setPanelText(3, thread_->ResultText());
    // Index 4 needs a fifth panel: a count of 4 fails the test, 5 passes.
    if (bar_.panelCount() > kPortPanel) {
        // A gateway shows its framing beside host:port, since the line settings say nothing.
        std::string port = thread_->PortStatusText();
        if (thread_->IsNetwork())
            port += std::string(" ") + modbus::framingName(thread_->framing());
        // "No port" can appear only for a serial link, since a gateway's text has at least the
        // framing name added.
        bar_.setPanelText(kPortPanel, port.empty() ? "No port" : port);
    }
    if (dialog_) dialog_->UpdatePortStatus();
}

LightColour TModbus::Light() const {
    if (thread_ == nullptr)
        return statusLightColour(false, modbus::LinkState::NotOpened, modbus::LinkFailure::None);
    return statusLightColour(true, thread_->LinkState(), thread_->LastResult());
}

int TModbus::LightPicture() const {
    return imageCount_ > 0 ? statusLightPicture(Light(), imageCount_) : -1;
}

// A window already shown is brought forward by the service (restored when minimised).
void TModbus::showPortSetup() {
    if (!dialog_ || ui_ == nullptr) return;
    dialog_->setFocus(dialog_->control("CloseButton"));
    ui_->showForm(*dialog_, false);
}

}  // namespace tessaline
