#pragma once

#include <string>
#include <string_view>

namespace tutor {

class Clock;
class MessageBoxes;

// SysMsg levels; they combine (3 = shown and logged).
enum SysMsgLevel : int {
    kShow = 1,   // always shown in a box
    kLog = 2,    // written to the log
    kFatal = 4,  // an extra box; the program goes on
    kTrace = 8,  // shown only in debugging mode
};

// All diagnostics and many user messages pass through SysMsg. A message text is
// comma-delimited: message, box style number, title.
class SystemMessages {
public:
    SystemMessages(MessageBoxes& boxes, const Clock& clock);

    // Log file (application folder + base name + ".log") and the previous log ("old.log").
    void setLogFiles(std::string logPath, std::string oldLogPath);
    const std::string& logPath() const { return m_logPath; }

    void SysMsg(std::string_view text, int level);
    void WriteLog(std::string_view text);
    // Trace: SysMsg(level + " " + text, 8), the level written without a leading blank.
    void CodeOutline(double level, std::string_view text);

    bool gDebugMode() const { return m_debugMode; }
    // Switching off also ends a mode held for the run: the user chose it.
    void setDebugMode(bool on)
    {
        m_debugMode = on;
        m_debugHeldForRun = m_debugHeldForRun && on;
    }
    // The command line's "/debug": on until the program closes, as its message promises,
    // whatever the lesson-start setting says.
    void holdDebugModeForRun()
    {
        m_debugMode = true;
        m_debugHeldForRun = true;
    }
    bool debugModeHeldForRun() const { return m_debugHeldForRun; }

    MessageBoxes& boxes() { return m_boxes; }

private:
    MessageBoxes& m_boxes;
    const Clock& m_clock;
    std::string m_logPath;
    std::string m_oldLogPath;
    bool m_debugMode = false;
    bool m_debugHeldForRun = false;
};

// The error-report forms every routine uses when it traps a failure.
// "Error in " + routine + " : " + number + ",," + text
std::string errorIn(std::string_view routine, int number, std::string_view text);
// "Error " + number + " (" + text + ") in procedure " + routine + " of Module|Form " + container + ",," + text
std::string errorInProcedure(int number, std::string_view text, std::string_view routine, bool isForm,
                             std::string_view container);
// "Error T" + code + ":V" + number + "-" + text
std::string errorT(int routineCode, int number, std::string_view text);

} // namespace tutor
