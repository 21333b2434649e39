#pragma once

// Failure counting of the board dialogue: what to do when the link reports "ERR", "NEW" or
// "RESET COM", and when an answer arrives torn. The counters live here; the main window
// carries out the actions (closing and opening ports, sending requests, showing texts).
//
// Rules by phase:
// - before the board has identified itself, every "ERR" moves the search to the next port;
//   other link events count up to 5 and the sixth adds "SERIAL ERROR" to the start-up text;
// - during the start-up chain (requests 1 or 5 never answered), the third failure in a row
//   reopens the same port and the fifth moves to the next one; the request is sent again, but
//   after a move to a new port only the identity probe goes out and the chain goes on with
//   its request once the probe is answered;
// - in normal operation the first three failures probe the board's identity again and the
//   fourth moves to the next port.
class LinkRecovery
{
public:
    enum class Action {
        None,
        ReopenSamePort, // close, open the same candidate again, then resend
        NextPort,       // close, portIndex + 1, port search (which sends the probe)
        Probe,          // send the identity probe (request 48) on this port
        Relist,         // the ports changed: list them again and restart the search
        Resend,         // send the same request again
    };

    struct Decision {
        Action action = Action::None;
        bool addSerialError = false; // append "\nSERIAL ERROR " to the start-up text once
        int resendRequest = -1;      // request number to send after the action (-1 none)
        bool normalOperation = false; // the failure happened after the start-up chain
    };

    // Answers in a row that may be torn before they count as a failed request.
    static constexpr int kTornLimit = 3;

    int linkFailures = 0;
    bool boardIdentified = false;
    bool availReceived = false;
    bool pricesReceived = false;
    // Request the chain continues with once the probe on a new port is answered (-1 none).
    int chainResume = -1;
    int tornAnswers = 0;

    void resetCom() { linkFailures = 0; }

    // Identity phase, a link event other than "ERR" (a "NEW" or a frame).
    Decision identityEvent();
    // Identity phase, "ERR".
    Decision identityError();
    // Identified, "ERR". portsSame: result of the port check (true when it returned 2).
    Decision identifiedError(bool portsSame);
    // The port is handed back or a new search starts from scratch.
    void restartIdentity() { boardIdentified = false; chainResume = -1; tornAnswers = 0; }

    // An answer (or identity frame) that could not be read whole. Resend up to kTornLimit times,
    // then the caller feeds "ERR" to the dialogue as if the board had not answered.
    bool tornAnswer();
    void goodAnswer() { tornAnswers = 0; }

    // Request to send once the probe's answer is accepted: the interrupted chain request, or
    // 47 (slave boards) as after any identity.
    int afterProbe();
};
