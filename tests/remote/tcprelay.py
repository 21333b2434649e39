"""A TCP relay on 127.0.0.1 in front of a test server, that plays a slow or late server: it
prints its port on its first line and relays every connection it accepts to the server's port.
The client's bytes go through at once; the server's bytes may be held back for a while after
the connection is accepted, and paced: at one rate up to a moment, at another after it.

Usage: tcprelay.py SERVER_PORT [--hold SECONDS] [--first-rate BYTES_PER_S]
                               [--after SECONDS --rate BYTES_PER_S]

--hold: the server's first bytes wait this long after the connection is accepted.
--first-rate: the server's bytes up to --after, at most this fast (default: no limit).
--after, --rate: from this long after the connection is accepted, the server's bytes go at
  this rate (a fraction is allowed: 0.2 is one byte every 5 s).
"""
import argparse
import selectors
import socket
import time

BUFFERED = 256 * 1024  # read no further from a side while this much waits for the other


class Pair:
    def __init__(self, client, server, options):
        self.client = client
        self.server = server
        self.options = options
        self.accepted = time.monotonic()
        self.to_server = bytearray()
        self.to_client = bytearray()
        self.allowance = 0.0
        self.paced_at = None

    def rate(self, now):
        """Bytes/s the server's side may go at now: None for no limit, 0 while held."""
        since = now - self.accepted
        if since < self.options.hold:
            return 0
        if self.options.after is not None and since >= self.options.after:
            return self.options.rate
        return self.options.first_rate

    def sendable(self, now):
        """How many of the server's bytes may go to the client now."""
        rate = self.rate(now)
        if rate is None:
            self.paced_at = None
            self.allowance = 0.0
            return len(self.to_client)
        if self.paced_at is not None:
            self.allowance += (now - self.paced_at) * rate
        self.paced_at = now
        # Steady rather than in bursts: at most a quarter of a second's bytes (or one byte) at
        # once, which a relay slowed down by a busy machine still catches up with.
        self.allowance = min(self.allowance, max(1.0, rate / 4))
        return min(len(self.to_client), int(self.allowance))

    def sent_to_client(self, count):
        del self.to_client[:count]
        if self.paced_at is not None:
            self.allowance -= count


def send_some(sock, data, limit):
    if limit <= 0 or not data:
        return 0
    try:
        return sock.send(bytes(data[:limit]))
    except BlockingIOError:
        return 0


def receive(sock):
    """The bytes waiting on sock; b"" when the peer is gone."""
    try:
        return sock.recv(65536)
    except BlockingIOError:
        return None
    except OSError:
        return b""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server_port", type=int)
    parser.add_argument("--hold", type=float, default=0.0)
    parser.add_argument("--first-rate", type=float, default=None)
    parser.add_argument("--after", type=float, default=None)
    parser.add_argument("--rate", type=float, default=None)
    options = parser.parse_args()

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    listener.setblocking(False)
    print(listener.getsockname()[1], flush=True)

    pairs = []
    while True:
        now = time.monotonic()
        selector = selectors.DefaultSelector()
        selector.register(listener, selectors.EVENT_READ)
        for p in pairs:
            for sock, inbox, outgoing in ((p.client, p.to_server, p.sendable(now)),
                                          (p.server, p.to_client, len(p.to_server))):
                events = selectors.EVENT_READ if len(inbox) < BUFFERED else 0
                if outgoing:
                    events |= selectors.EVENT_WRITE
                if events:
                    selector.register(sock, events, p)
        # Paced bytes wait here for their turn: the relay never spins.
        ready = selector.select(timeout=0.01)
        selector.close()
        now = time.monotonic()
        ended = set()
        for key, events in ready:
            if key.fileobj is listener:
                client, _ = listener.accept()
                server = socket.create_connection(("127.0.0.1", options.server_port))
                client.setblocking(False)
                server.setblocking(False)
                pairs.append(Pair(client, server, options))
                continue
            if not events & selectors.EVENT_READ:
                continue
            p = key.data
            data = receive(key.fileobj)
            if data == b"":
                ended.add(p)
            elif data:
                (p.to_server if key.fileobj is p.client else p.to_client).extend(data)
        for p in pairs:
            if p in ended:
                continue
            try:
                sent = send_some(p.server, p.to_server, len(p.to_server))
                del p.to_server[:sent]
                p.sent_to_client(send_some(p.client, p.to_client, p.sendable(now)))
            except OSError:
                ended.add(p)
        for p in ended:
            p.client.close()
            p.server.close()
        pairs = [p for p in pairs if p not in ended]


if __name__ == "__main__":
    main()
