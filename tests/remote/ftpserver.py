"""The FTP server the remote-session tests talk to: pyftpdlib on 127.0.0.1, on a free port
that it prints on its first line.

Usage: ftpserver.py ROOT USER PASSWORD [--throttle BYTES_PER_SECOND] [--hostile-listing]
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import BufferedIteratorProducer, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, user, password = sys.argv[1:4]
    options = sys.argv[4:]
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")

    class Handler(FTPHandler):
        pass

    Handler.authorizer = authorizer
    Handler.banner = "test server ready"
    # Names go over the wire as the disk holds them, as vsftpd or proftpd send them: a name
    # that is no UTF-8 is listed, and found again, by its own bytes.
    Handler.unicode_errors = "surrogateescape"
    if "--throttle" in options:
        class Slow(ThrottledDTPHandler):
            write_limit = int(options[options.index("--throttle") + 1])
        Handler.dtp_handler = Slow
    if "--hostile-listing" in options:
        # A listing with names no client may turn into local paths, around one plain file.
        def ftp_MLSD(self, path):
            lines = [
                "type=file;size=4;modify=20260101120000; ../x",
                "type=file;size=4;modify=20260101120000; .",
                "type=file;size=4;modify=20260101120000; ..",
                "type=file;size=4;modify=20260101120000; a\\b",
                "type=dir;size=0;modify=20260101120000; folder",
                "type=file;size=4;modify=20260101120000; ok.bin",
            ]
            data = ("".join(line + "\r\n" for line in lines)).encode()
            self.push_dtp_data(BufferedIteratorProducer(iter([data])), isproducer=True, cmd="MLSD")
            return path
        Handler.ftp_MLSD = ftp_MLSD

    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 16
    print(server.address[1], flush=True)
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()
