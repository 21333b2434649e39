#!/usr/bin/python3
"""A payment service of our own for the panel's QR payment: tests and the panel simulator start
it on 127.0.0.1 and script its answers.

It speaks the service's JSON API (payment types, order creation, order query, delivery report)
and the provider's second endpoint for order-creation retries, checks the validation digest of
every order and report it receives, and records each request.

Start:  /usr/bin/python3 paysim.py [--port N] [--paid-after N] [--qr TEXT]
It prints "PORT <n>" once it listens (port 0 picks a free one). Then it reads commands on
standard input, one JSON object per line, and answers each with one JSON line:

  {"cmd": "queue", "endpoint": E, "answers": [A, ...]}   answers to give next at endpoint E
  {"cmd": "log"}                                        the requests received so far
  {"cmd": "clear"}                                      forget queued answers and the log
  {"cmd": "quit"}

Endpoints E: "types", "order", "query", "report", "soap". An answer A is an object with any of
  "status": HTTP status (200), "body": a JSON value sent compactly or, with "raw": true, a text
  sent as it is, "delay": seconds to wait before answering.
With no queued answer the service behaves like a well-run one: both payment types, an order with
a fresh id and QR text, a query that reports paid from the --paid-after'th query of that order
on (default 1: the first), and a report accepted when its digest is right.
"""

import argparse
import hashlib
import json
import re
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote

SOAP_PATH = "/ws/vobrapi.dll/soap/IQZRPaymentAPI"


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


class Service:
    def __init__(self, paid_after, qr_text):
        self.lock = threading.Lock()
        self.queues = {}
        self.log = []
        self.paid_after = paid_after
        self.qr_text = qr_text
        self.next_order = 12345
        self.queries = {}

    def take(self, endpoint):
        with self.lock:
            queue = self.queues.get(endpoint)
            if queue:
                return queue.pop(0)
        return None

    def record(self, entry):
        with self.lock:
            self.log.append(entry)

    # ---- default answers -------------------------------------------------------------------
    def types(self, serial):
        return 200, {"success": True, "data": [
            {"PaymentCode": "Alipay", "PayType": 1, "Name": "Alipay"},
            {"PaymentCode": "WechatPay", "PayType": 2, "Name": "WeChat Pay"}]}

    def create(self, body, entry):
        order = check_order(body)
        entry["valid"] = order is not None
        if order is None:
            return 200, {"success": False, "data": {"isError": True, "OrderId": "", "QrCode": ""}}
        with self.lock:
            order_id = self.next_order
            self.next_order += 1
        qr = self.qr_text or ("https://qr.example/pay?order=%d&product=%s&type=%s"
                              % (order_id, order["productID"], order["paymentType"]))
        entry["orderId"] = str(order_id)
        return 200, {"success": True, "data": {"isError": False, "OrderId": order_id, "QrCode": qr}}

    def query(self, order_id):
        with self.lock:
            n = self.queries.get(order_id, 0) + 1
            self.queries[order_id] = n
        paid = n >= self.paid_after
        return 200, {"success": True, "data": {"OrderId": order_id, "PaidSuccess": paid}}

    def report(self, order_id, body, entry):
        ok = check_report(order_id, body)
        entry["valid"] = ok
        return 200, {"success": ok, "data": ok}


def parse_object(body):
    try:
        value = json.loads(body.decode("utf-8"))
    except (UnicodeDecodeError, ValueError):
        return None
    return value if isinstance(value, dict) else None


def compact(value, body):
    """The body is the compact form of its own value: no blanks between members."""
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False).encode("utf-8") == body


ORDER_KEYS = ["machineSn", "productID", "paymentType", "validation"]
REPORT_KEYS = ["orderId", "timeStamp", "validation", "errorCode", "errorMsg"]


def check_order(body):
    """The order's members in the documented order and form, and its digest right."""
    o = parse_object(body)
    if o is None or list(o.keys()) != ORDER_KEYS:
        return None
    if not compact(o, body):
        return None
    if not isinstance(o["paymentType"], int) or not isinstance(o["productID"], str):
        return None
    text = "%s-%s-%d" % (o["machineSn"], o["productID"], o["paymentType"])
    return o if o["validation"] == md5(text) else None


def check_report(order_id, body):
    o = parse_object(body)
    if o is None or list(o.keys()) != REPORT_KEYS or o["orderId"] != order_id:
        return False
    if not compact(o, body):
        return False
    if not re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", o["timeStamp"]):
        return False
    text = "%s-%s-%s-%s" % (o["orderId"], o["timeStamp"], o["errorCode"], o["errorMsg"])
    return o["validation"] == md5(text)


def make_handler(service):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def route(self, method):
            path = self.path
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length > 0 else b""
            entry = {"method": method, "path": path,
                     "contentType": self.headers.get("Content-Type", ""),
                     "body": body.decode("utf-8", "replace")}
            m = re.fullmatch(r"/api/v1/paymentTypes/([^/]*)", path)
            if method == "GET" and m:
                entry["endpoint"] = "types"
                default = lambda: service.types(unquote(m.group(1)))
            elif method == "POST" and path == "/api/v1/SaleOrders/":
                entry["endpoint"] = "order"
                default = lambda: service.create(body, entry)
            elif method == "GET" and re.fullmatch(r"/api/v1/saleOrderInfo/([^/]+)", path):
                order_id = unquote(path.rsplit("/", 1)[1])
                entry["endpoint"] = "query"
                entry["orderId"] = order_id
                default = lambda: service.query(order_id)
            elif method == "POST" and re.fullmatch(r"/api/v1/SaleOrders/([^/]+)", path):
                order_id = unquote(path.rsplit("/", 1)[1])
                entry["endpoint"] = "report"
                entry["orderId"] = order_id
                default = lambda: service.report(order_id, body, entry)
            elif method == "POST" and path == SOAP_PATH:
                entry["endpoint"] = "soap"
                default = lambda: service.create(body, entry)
            else:
                entry["endpoint"] = "unknown"
                default = lambda: (404, {"success": False})
            # Recorded on arrival, completed as it is answered: a test can see that a request
            # reached the service while its answer is still being held back.
            service.record(entry)
            scripted = service.take(entry["endpoint"])
            if scripted is None:
                status, value = default()
                payload = json.dumps(value, separators=(",", ":")).encode("utf-8")
            else:
                if entry["endpoint"] in ("order", "soap"):
                    service.create(body, entry)  # still check the digest
                elif entry["endpoint"] == "report":
                    entry["valid"] = check_report(entry["orderId"], body)
                status = scripted.get("status", 200)
                value = scripted.get("body", "")
                if scripted.get("raw"):
                    payload = str(value).encode("utf-8")
                else:
                    payload = json.dumps(value, separators=(",", ":")).encode("utf-8")
                delay = scripted.get("delay", 0)
                if delay:
                    time.sleep(delay)
            entry["status"] = status
            try:
                self.send_response(status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                self.wfile.write(payload)
            except (BrokenPipeError, ConnectionResetError):
                pass

        def do_GET(self):
            self.route("GET")

        def do_POST(self):
            self.route("POST")

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--paid-after", type=int, default=1)
    parser.add_argument("--qr", default="")
    args = parser.parse_args()

    service = Service(args.paid_after, args.qr)
    server = ThreadingHTTPServer(("127.0.0.1", args.port), make_handler(service))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)

    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            cmd = json.loads(line)
        except ValueError:
            print(json.dumps({"error": "not json"}), flush=True)
            continue
        what = cmd.get("cmd")
        if what == "queue":
            with service.lock:
                service.queues.setdefault(cmd.get("endpoint", ""), []).extend(cmd.get("answers", []))
            print(json.dumps({"ok": True}), flush=True)
        elif what == "log":
            with service.lock:
                entries = [dict(e) for e in service.log]
            print(json.dumps({"ok": True, "log": entries}), flush=True)
        elif what == "clear":
            with service.lock:
                service.queues.clear()
                service.log.clear()
            print(json.dumps({"ok": True}), flush=True)
        elif what == "quit":
            print(json.dumps({"ok": True}), flush=True)
            break
        else:
            print(json.dumps({"error": "unknown command"}), flush=True)
    server.shutdown()


if __name__ == "__main__":
    main()
