#pragma once

#include <QtGlobal>

// One sub-block of the board's flash: its first and last address, both inclusive. An entry a
// block does not use holds 0x000000-0x000000.
class TabAddrBlock
{
public:
    TabAddrBlock() = default;
    TabAddrBlock(qint64 init, qint64 end) : m_init(init), m_end(end) {}

    void setInit(qint64 address) { m_init = address; }
    void setEnd(qint64 address) { m_end = address; }
    qint64 getInit() const { return m_init; }
    qint64 getEnd() const { return m_end; }
    bool holds(qint64 address) const { return m_init <= address && address <= m_end; }

private:
    qint64 m_init = 0;
    qint64 m_end = 0;
};
