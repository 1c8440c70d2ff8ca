/*
 * Names the numbers by which code sends, tells apart and compares messages, together with one
 * system command and the mouse key flags. The messages share a single number space, so a new one
 * must not repeat a value already taken.
 */
#pragma once
// The window messages the program uses as its internal vocabulary, by their Windows numbers.
#include <cstdint>

constexpr uint32_t WM_DESTROY = 2;
constexpr uint32_t WM_SIZE = 5;
constexpr uint32_t WM_ACTIVATE = 6;
constexpr uint32_t WM_SETFOCUS = 7;
constexpr uint32_t WM_KILLFOCUS = 8;
constexpr uint32_t WM_ENABLE = 10;
constexpr uint32_t WM_SETTEXT = 12;
constexpr uint32_t WM_GETTEXT = 13;
constexpr uint32_t WM_GETTEXTLENGTH = 14;
constexpr uint32_t WM_PAINT = 15;
constexpr uint32_t WM_CLOSE = 16;
constexpr uint32_t WM_ERASEBKGND = 20;
constexpr uint32_t WM_SHOWWINDOW = 24;
constexpr uint32_t WM_SETTINGCHANGE = 26;
constexpr uint32_t WM_ACTIVATEAPP = 28;
constexpr uint32_t WM_CANCELMODE = 31;
constexpr uint32_t WM_SETCURSOR = 32;
constexpr uint32_t WM_MOUSEACTIVATE = 33;
constexpr uint32_t WM_GETFONT = 49;
constexpr uint32_t WM_WINDOWPOSCHANGING = 70;
constexpr uint32_t WM_CONTEXTMENU = 123;
constexpr uint32_t WM_NCDESTROY = 130;
constexpr uint32_t WM_NCHITTEST = 132;
constexpr uint32_t WM_NCACTIVATE = 134;
constexpr uint32_t WM_NCMOUSEMOVE = 160;
constexpr uint32_t WM_NCMBUTTONDBLCLK = 169;
constexpr uint32_t EM_REPLACESEL = 194;
constexpr uint32_t WM_KEYDOWN = 256;
constexpr uint32_t WM_KEYUP = 257;
constexpr uint32_t WM_CHAR = 258;
constexpr uint32_t WM_SYSKEYDOWN = 260;
constexpr uint32_t WM_SYSKEYUP = 261;
constexpr uint32_t WM_COMMAND = 273;
constexpr uint32_t WM_SYSCOMMAND = 274;
// From 513 on, each button has three numbers in a row (down, up, double click), in the order left,
// right, middle: (519 - 513) / 3 = 2 is the middle one.
constexpr uint32_t WM_MOUSEMOVE = 512;
constexpr uint32_t WM_LBUTTONDOWN = 513;
constexpr uint32_t WM_LBUTTONUP = 514;
constexpr uint32_t WM_LBUTTONDBLCLK = 515;
constexpr uint32_t WM_RBUTTONDOWN = 516;
constexpr uint32_t WM_RBUTTONUP = 517;
constexpr uint32_t WM_RBUTTONDBLCLK = 518;
constexpr uint32_t WM_MBUTTONDOWN = 519;
constexpr uint32_t WM_MBUTTONUP = 520;
constexpr uint32_t WM_MBUTTONDBLCLK = 521;
constexpr uint32_t WM_MOUSEWHEEL = 522;
constexpr uint32_t WM_PARENTNOTIFY = 528;
constexpr uint32_t WM_CAPTURECHANGED = 533;
constexpr uint32_t WM_CUT = 768;
constexpr uint32_t WM_COPY = 769;
constexpr uint32_t WM_PASTE = 770;
constexpr uint32_t WM_CLEAR = 771;
constexpr uint32_t WM_UNDO = 772;
constexpr uint32_t WM_QUERYNEWPALETTE = 783;
// This and the next lie above WM_USER (1024), where Windows leaves the numbers to the program.
constexpr uint32_t WM_FORM_ACTIVATE = 8024;
constexpr uint32_t WM_DEFERRED_EVENT = 8026;

// Arrives in the wParam of WM_SYSCOMMAND, whose low four bits Windows uses itself, so mask with
// 0xFFF0 before comparing.
constexpr uint64_t SC_KEYMENU = 0xF100;

// Key flags of mouse messages.
constexpr uint64_t MK_LBUTTON = 1;
constexpr uint64_t MK_RBUTTON = 2;
constexpr uint64_t MK_SHIFT = 4;
// Control with the left button gives 8 | 1 = 9, so test a flag with &, not by equality.
constexpr uint64_t MK_CONTROL = 8;
constexpr uint64_t MK_MBUTTON = 16;
