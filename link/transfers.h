// Sending the programming file and the PLU file to the register.
#pragma once

namespace tavolex {

// Sends "PRG_MODE.BIN" and, when sendPlu, then the PLU file. True when the programming file
// went through, whatever became of the PLU file. A register without a release text ends the
// program.
bool Send_PrgModeToEcr(bool sendPlu, bool noReadBack);

// Sends "PRG_PLU.BIN"; after a good transfer the changed markers are cleared, the program
// pauses 1.4 s per changed PLU and the PLU file is written again.
bool Send_PrgPluToEcr();

// Seconds of pause per changed PLU after a good PLU transfer.
inline constexpr double PausePerChangedPlu = 1.4;

}  // namespace tavolex
