#pragma once

class BoardSim;

// The line of the JQV7108 machines: a half-duplex adapter that gives back every byte the panel
// writes, ahead of the reply, to a board that runs one stop bit. While the panel's side of
// the pseudo-terminal is set to two stop bits the board cannot read the requests (on the real
// line they arrive with framing errors): their bytes are echoed, never answered.
//
// It takes the simulator's line handler for as long as it lives (no flash loader on such a
// line) and switches the echo on; both are undone when it goes.
class HalfDuplexLine
{
public:
    explicit HalfDuplexLine(BoardSim &sim);
    ~HalfDuplexLine();
    HalfDuplexLine(const HalfDuplexLine &) = delete;
    HalfDuplexLine &operator=(const HalfDuplexLine &) = delete;

    // Byte batches that went unanswered because the panel's side had two stop bits.
    int unreadable() const { return m_unreadable; }

private:
    BoardSim &m_sim;
    int m_unreadable = 0;
};
