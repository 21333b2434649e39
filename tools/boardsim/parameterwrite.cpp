/*
 * Answers a write packet by its number: the packet is recorded first, then silence or refusal at
 * the chosen number decides whether its bytes reach the stored file and what goes back.
 */
#include "parameterwrite.h"

#include "boardmachine.h"

namespace {
constexpr char kCommand = 0x20;
constexpr char kWrite = 0x02;
constexpr int kOpeningSize = 28;
} // namespace

void ParameterWrite::install(BoardMachine &board)
{
    board.setPrefixHandler(BoardProtocol::GPP, QByteArray::fromHex("2002"),
                           [this](const BoardRequest &request) {
                               const QByteArray reply = answerFor(request.payload);
                               return reply.isEmpty() ? BoardAnswer::silent()
                                                      : BoardAnswer::frame(reply);
                           });
}

QByteArray ParameterWrite::answerFor(const QByteArray &request)
{
    if (request.size() < 4 || request.at(0) != kCommand || request.at(1) != kWrite)
        return {};
    const int number = quint8(request.at(2)) | (quint8(request.at(3)) << 8);
    m_packets.append(Packet{number, request.mid(4)});
    if (number == m_silentAt)
        return {};
    const bool refused = number == m_refuseAt;
    // Packet 0 opens the write, so its data is recorded but kept out of the file bytes.
    if (!refused && number > 0)
        m_stored += request.mid(4);

    QByteArray reply;
    reply.append(kCommand);
    reply.append(refused ? char(0x01) : char(0x00));
    reply.append(char(number & 0xFF));
    reply.append(char((number >> 8) & 0xFF));
    if (number == 0) {
        // Four bytes are in already, so 22 fillers and the two capacity bytes make 28; a capacity
        // of 128 goes out as 80 00.
        reply.append(kOpeningSize - 6, '\0');
        reply.append(char(m_capacity & 0xFF));
        reply.append(char((m_capacity >> 8) & 0xFF));
        if (m_shortOpening)
            reply.truncate(kOpeningSize - 6);
    }
    return reply;
}

void ParameterWrite::clear()
{
    m_packets.clear();
    m_stored.clear();
}
