#pragma once
// The services between the window tree and the Java peers: making, showing and placing peers, their
// texts, the process-wide capture and focus windows and bringing forms to the front.
#include <cstdint>

#include "general/Rect.h"
#include "general/protocol/PeerKinds.h"

class CInUsePic;
class CWindow;
class CWindowBase;

// 0, 14116 without a class name, 14063 when the peer cannot be made.
uint32_t CreatePeerWindow(CWindow* window, uint32_t exStyle, const char* caption, uint32_t style, int32_t x,
                          int32_t y, int32_t width, int32_t height, CWindow* parent);
// 0 hide; 1, 4, 9 normal; 3 maximised; 6, 7 minimised; others show. Answers the peer's answer.
int ShowPeer(CWindow* window, uint32_t command);
void DestroyPeer(CWindow* window);
int32_t GetPeerText(CWindow* window, char*& text);
void SetPeerText(CWindow* window, const char* text);
// The sideways scroll information of a text peer in the fields of the scroll-bar records (SIW_MASK to
// SIW_POS): range from the minimum to the text's width less the page, the page, a step of 5; false
// without a text peer.
bool GetPeerScrollInfo(CWindow* window, uint32_t* info);
// Bit 31 of the flags: the peer itself reported the change, so it is not moved.
int SetPeerBounds(CWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags);
void GetPeerBounds(CWindow* window, Rect& rect);
// Makes the window's peer anew under its parent, its children's surfaces moved under it; the old peer
// goes in every case. 0 or the creation's error.
uint32_t RecreatePeer(CWindow* window);
// Moves the peers and surfaces of a window's tree under the nearest surface of the parent's chain.
void CreateChildPeers(CWindow* window, CWindow* parent);
// A rectangle from one window's client coordinates to the outermost ones (to none) or back (from none).
void MapWindowRect(CWindow* from, CWindow* to, Rect& rect);

// A form's peer made anew (a self-drawn frame or the system's), shown again as it was; 0 or the first error.
uint32_t RecreateFormPeer(CWindow* form);

// Forms to the front, and the form that is activated when another goes.
void BringFormToFront(CWindow* form);
void BringModalFormToFront();
CWindow* FindNextActivatableForm(CWindow* form);
CWindow* ActivateNextForm(CWindow* form, bool keepMaximised);

// System cursors by id.
constexpr int32_t CURSOR_ARROW = 32512;
constexpr int32_t CURSOR_IBEAM = 32513;
constexpr int32_t CURSOR_WAIT = 32514;
constexpr int32_t CURSOR_CROSS = 32515;
constexpr int32_t CURSOR_SIZE_NWSE = 32642;
constexpr int32_t CURSOR_SIZE_NESW = 32643;
constexpr int32_t CURSOR_SIZE_WE = 32644;
constexpr int32_t CURSOR_SIZE_NS = 32645;
constexpr int32_t CURSOR_MOVE = 32646;
constexpr int32_t CURSOR_HAND = 32649;
constexpr int32_t CURSOR_APPSTARTING = 32650;
// Sets the cursor on the window that shows it (the application-wide pointer's window, else the one under
// the mouse); the same cursor twice makes one call of the drawing kit.
void SetCursorForWindow(int32_t id);
// A cursor of the program's resources by id.
void SetCustomCursor(uint32_t resourceId);
// A cursor picture (its address is its key).
void SetCustomCursorPicture(CInUsePic* picture);

// The capture window, when it belongs to the calling thread's application.
CWindow* GetTrackingWindow();
void SetTrackingWindow(CWindow* window);
void ClearTrackingWindow();
// The focus window, when it belongs to the calling thread's application.
CWindow* GetFocusWindow();
void SetFocusWindow(CWindow* window);
// Records the focus window (or none) as it is, for the focus moves themselves.
void StoreFocusWindow(CWindow* window);
// The form the Java side last reported active, when it belongs to the calling thread's application.
CWindow* GetLastActivatedForm();
// The window the left button went down in, for the calling thread's application.
CWindow* GetMouseDownWindow();
void SetMouseDownWindow(CWindow* window);
// Forgets every process-wide reference to a window that goes.
void ForgetWindow(CWindow* window);
