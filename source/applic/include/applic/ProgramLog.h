#pragma once
// The program's log "vornpg".
class VomLog;

VomLog& ProgramLog();
