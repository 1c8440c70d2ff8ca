/*
 * Presents one Java media control to the client as virtual calls on top of those of PGWindow. A
 * caller gets the wrapper from fromJava, can ask the getPGMCan queries before it starts an
 * operation, and then loads, runs and positions the medium. What it asks for comes back as
 * numbers, flags or heap texts. The setters and transport calls return nothing, so a caller that
 * needs to know their effect has to ask a getter afterwards.
 */
#pragma once
// The Java peer of a multimedia control: a window that plays, records and saves media files and shows its
// own play bar, menus, name, mode and position. Its method identifiers are process-wide and serve every
// media player of every application. Texts it answers are copies on the private heap that the caller owns
// and frees there; an empty text is answered as null. Positions, lengths, speed, volume, zoom and the timer
// period pass unchanged: their units are the Java side's.
#include <cstdint>

#include "drawkit/PGWindow.h"

namespace Java {

// The numbers behind the methods run without a gap from 22 to 69 in declaration order, and
// PGTextBox, which has the same base, starts at 22 too. A method inserted or moved in the middle
// shifts the place of all that follow, in the numbering and in the order of the virtual functions.
class PGMediaPlayer : public PGWindow {
public:
    // Hides PGWindow::fromJava, so the class named in the call decides which pointer type comes
    // back.
    static PGMediaPlayer* fromJava(jobject object);

    virtual PGMediaPlayer* cloneMediaPlayer();                                 // 22
    virtual void pgmClose();                                                   // 23
    virtual void pgmEject();                                                   // 24
    virtual bool getPGMCanEject();                                             // 25
    virtual bool getPGMCanPlay();                                              // 26
    virtual bool getPGMCanRecord();                                            // 27
    virtual bool getPGMCanSave();                                              // 28
    virtual int32_t getPGMEndPosition();                                       // 29
    virtual bool getPGMHasAudio();                                             // 30
    virtual bool getPGMHasVideo();                                             // 31
    virtual int32_t getPGMLength();                                            // 32
    // Test the answer for null before using it as a string: a medium with an empty name gives
    // null, not "".
    virtual char* getPGMMediaName();                                           // 33
    virtual int32_t getPGMMode();                                              // 34
    virtual int32_t getPGMMediaPosition();                                     // 35
    virtual int32_t getPGMSpeed();                                             // 36
    virtual int32_t getPGMStartPosition();                                     // 37
    virtual char* getPGMTimeFormat();                                          // 38
    virtual int32_t getPGMTimerPeriod();                                       // 39
    virtual bool getPGMUsesFiles();                                            // 40
    virtual int32_t getPGMVolume();                                            // 41
    virtual int32_t getPGMZoom();                                              // 42
    virtual void pgmNewFile(const char* text);                                 // 43
    // Answers a number the caller can examine, where pgmNewFile returns nothing.
    virtual int32_t open(const char* text);                                    // 44
    virtual void pgmPause();                                                   // 45
    virtual void pgmPlay();                                                    // 46
    virtual void pgmPlayFromTo(int32_t from, int32_t to);                      // 47
    virtual void pgmPlayReverse();                                             // 48
    virtual void pgmRecord();                                                  // 49
    virtual void pgmResume();                                                  // 50
    virtual void pgmSave(const char* text);                                    // 51
    virtual void setPGMAutoSize(bool on);                                      // 52
    virtual void setPGMMediaName(const char* text);                            // 53
    virtual void setPGMMediaPosition(int32_t value);                           // 54
    // The switches from here to setPGMShowRecord have no getter in this class, so a caller that
    // wants to restore one must remember what it set.
    virtual void setPGMRepeat(bool on);                                        // 55
    virtual void setPGMShowMenu(bool on);                                      // 56
    virtual void setPGMShowMode(bool on);                                      // 57
    virtual void setPGMShowName(bool on);                                      // 58
    virtual void setPGMShowOpenMenu(bool on);                                  // 59
    virtual void setPGMShowPlayBar(bool on);                                   // 60
    virtual void setPGMShowPosition(bool on);                                  // 61
    virtual void setPGMShowRecord(bool on);                                    // 62
    virtual void setPGMSpeed(int32_t value);                                   // 63
    virtual void setPGMTimeFormat(const char* text);                           // 64
    virtual void setPGMTimerPeriod(int32_t value);                             // 65
    virtual void setPGMVolume(int32_t value);                                  // 66
    virtual void setPGMZoom(int32_t value);                                    // 67
    // Takes a signed distance from the present position, whereas setPGMMediaPosition takes the
    // position itself.
    virtual void pgmStepRelative(int32_t value);                               // 68
    virtual void pgmStop();                                                    // 69
};

} // namespace Java
