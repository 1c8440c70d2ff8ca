#pragma once
// What the event filter asks of a rich-text control about the scroll notices of its styled peer; the
// control offers it through CWindow::AsRichText.

class CWindowRichText {
public:
    // Set while the control takes the peer's notices itself; clear, they only renew its scroll bars.
    virtual bool IsScrollUpdateSuppressed() const = 0;
    // The own scroll bars renewed from the peer's scroll extent.
    virtual void RenewScrollBars() = 0;

protected:
    ~CWindowRichText() = default;
};
