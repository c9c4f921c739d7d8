#!/usr/bin/python3
"""The page in headless Chromium, driven through the DevTools protocol the way a pupil uses it.

Serves build/web/site/ on 127.0.0.1, opens it in a fresh Chromium profile and checks:
  page        the page loads, hides its loading bar at the first frame and shows the lobby, at
              540 x 960, 1366 x 768 (a Chromebook) and 1920 x 1080, and at 540 x 960 at pixel
              ratio 2; at 1366 x 768 the lobby's Kemajuan button lies wholly inside the window and
              opens its screen; Escape in the lobby leaves the frames running
  mathcross   a Senang level through the lobby and the math-cross menu, every tile dragged with
              the real mouse (at device pixel ratio 1) or a finger (at ratio 2), won and claimed
  quiz        one question of a quiz level answered with a tap
  reload      the page reloaded finds the coins of the won level (saved to IndexedDB)
It polls the game's probe (ceria_probe in the page) for scenes and objects rather than sleeping,
keeps a screenshot of every stage in the shots folder and ends with "N passed, N failed". Every
wait is bounded generously; nothing depends on the machine's speed.

usage: browser_test.py SITE_DIR SHOTS_DIR [--chromium PATH] [--measure]
(CERIA_CHROMIUM names the browser too; else chromium or chromium-browser on PATH.)
"""
import argparse
import asyncio
import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import websockets

WAIT_SECONDS = 120  # the most any one thing may take to appear; generous for a loaded machine
COINS = "MenuCanvas/TopBar/Coins/Value"  # the math-cross menu's coin counter


class Failure(Exception):
    pass


class Page:
    """One Chromium tab over the DevTools protocol (flat sessions on the browser's socket)."""

    def __init__(self, socket, session):
        self.socket, self.session, self.next_id = socket, session, 1000
        self.pending, self.events = {}, []

    @staticmethod
    async def open(endpoint):
        socket = await websockets.connect(endpoint, max_size=64 << 20)
        page = Page(socket, None)
        page.reader = asyncio.ensure_future(page.read())
        target = await page.send("Target.createTarget", {"url": "about:blank"})
        attached = await page.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True})
        page.session = attached["sessionId"]
        await page.send("Page.enable")
        await page.send("Runtime.enable")
        return page

    async def read(self):
        async for raw in self.socket:
            message = json.loads(raw)
            if "id" in message and message["id"] in self.pending:
                self.pending.pop(message["id"]).set_result(message)
            elif message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"].get("args", [])
                self.events.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.events.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    async def send(self, method, params=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        future = asyncio.get_event_loop().create_future()
        self.pending[self.next_id] = future
        await self.socket.send(json.dumps(message))
        reply = await asyncio.wait_for(future, WAIT_SECONDS)
        if "error" in reply:
            raise Failure(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    async def eval(self, expression):
        result = await self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                      "awaitPromise": True})
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    async def probe(self, query):
        # null until the game has drawn its first frame (the probe's engine exists from then on).
        text = await self.eval("(() => { if (!window.ceriaFirstFrameAt) return null; return "
                               f"Module.ccall('ceria_probe', 'string', ['string'], [{json.dumps(query)}]); }})()")
        return json.loads(text) if text else None

    async def until(self, what, check, seconds=WAIT_SECONDS):
        """Polls `check` (a coroutine function) once an animation frame until it gives a value."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = await check()
            if value:
                return value
            failed = await self.eval("window.ceriaFailed || null")
            if failed:
                raise Failure(f"the page says: {failed}")
            await self.frame()
        raise Failure(f"{what}: not within {seconds} s")

    async def frame(self, count=1):
        await self.eval(f"new Promise(r => {{ let n = {count}; const f = () => --n > 0 ? "
                        f"requestAnimationFrame(f) : r(true); requestAnimationFrame(f); }})")

    async def size(self, width, height, ratio, mobile=False):
        await self.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                        "deviceScaleFactor": ratio, "mobile": mobile})
        await self.send("Emulation.setTouchEmulationEnabled", {"enabled": mobile, "maxTouchPoints": 5})

    async def screenshot(self, path):
        shot = await self.send("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))

    async def canvas_point(self, fraction):
        """CSS pixels of a point given as fractions of the canvas from its top left."""
        rect = await self.eval("(() => { const r = document.getElementById('canvas')"
                               ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
        return rect[0] + fraction["x"] * rect[2], rect[1] + fraction["y"] * rect[3]

    async def mouse(self, kind, x, y):
        # A move first, as a real mouse makes: SDL takes the button only over a window it entered.
        await self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                        "button": "none" if kind == "mouseMoved" else "left",
                        "buttons": 1 if kind == "mousePressed" else 0,
                        "clickCount": 0 if kind == "mouseMoved" else 1, "pointerType": "mouse"})

    async def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        await self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    async def tap(self, fraction, finger=False):
        x, y = await self.canvas_point(fraction)
        if finger:
            await self.touch("touchStart", x, y)
            await self.frame(2)
            await self.touch("touchEnd")
        else:
            await self.mouse("mouseMoved", x, y)
            await self.mouse("mousePressed", x, y)
            await self.frame(2)
            await self.mouse("mouseReleased", x, y)
        await self.frame(2)

    async def drag(self, start, end, finger=False, steps=12):
        (x1, y1), (x2, y2) = await self.canvas_point(start), await self.canvas_point(end)
        if finger:
            await self.touch("touchStart", x1, y1)
        else:
            await self.mouse("mouseMoved", x1, y1)
            await self.mouse("mousePressed", x1, y1)
        await self.frame(2)
        frame_times = []
        for i in range(1, steps + 1):
            x, y = x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps
            if finger:
                await self.touch("touchMove", x, y)
            else:
                await self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y,
                                "button": "left", "buttons": 1})
            frame_times.append(await self.eval(
                "new Promise(r => requestAnimationFrame(a => requestAnimationFrame(b => r(b - a))))"))
        if finger:
            await self.touch("touchEnd")
        else:
            await self.mouse("mouseReleased", x2, y2)
        await self.frame(3)
        return frame_times


class Run:
    def __init__(self, page, base, shots):
        self.page, self.base, self.shots = page, base, shots
        self.passed, self.failed, self.notes, self.measures = 0, 0, [], {}

    async def check(self, name, body):
        start = time.monotonic()
        try:
            await body()
            self.passed += 1
            print(f"ok    {name} ({time.monotonic() - start:.1f} s)", flush=True)
        except (Failure, asyncio.TimeoutError, KeyError, TypeError) as error:
            self.failed += 1
            print(f"FAIL  {name}: {error}", flush=True)
            for line in self.page.events[-12:]:
                print(f"      page: {line[:300]}")
            try:
                await self.page.screenshot(os.path.join(self.shots, f"failed-{name}.png"))
            except Exception:  # the screenshot of a failure is a help, not a check
                pass

    async def load(self, query="", clear=False):
        page = self.page
        if clear:
            await page.send("Storage.clearDataForOrigin", {"origin": self.base, "storageTypes": "all"})
        started = time.monotonic()
        await page.send("Page.navigate", {"url": self.base + "/" + query})
        await page.until("the first frame", lambda: page.eval("window.ceriaFirstFrameAt || null"))
        self.measures.setdefault("first_frame_ms", await page.eval("window.ceriaFirstFrameAt"))
        return started

    async def settled(self, frames=90):
        """Lets the engine step `frames` frames (a scene's fade-in), counted by its frame number."""
        start = (await self.page.probe("scene"))["frame"]
        async def check():
            return (await self.page.probe("scene"))["frame"] >= start + frames
        await self.page.until(f"{frames} frames", check)

    async def scene(self, name):
        async def check():
            state = await self.page.probe("scene")
            return state and state["scene"] == name
        await self.page.until(f"scene {name}", check)

    async def active(self, path):
        async def check():
            found = await self.page.probe("object " + path)
            return found if found and found.get("found") and found.get("active") else None
        return await self.page.until(f"{path} shown", check)

    async def press(self, path, finger=False):
        # Menus slide and fade in and take no taps until they stand: the button must be shown at
        # the same place over ten frames first.
        last = {}
        async def standing():
            found = await self.active(path)
            await self.page.frame(10)
            nonlocal last
            same = last and all(abs(found[k] - last[k]) < 1e-4 for k in ("left", "top", "right", "bottom"))
            last = found
            return found if same else None
        await self.page.until(f"{path} standing still", standing)
        await self.settled(20)
        await self.page.tap(await self.active(path), finger)

    # ---- the checks ----

    async def lobby_at_sizes(self):
        page = self.page
        for width, height, ratio in [(540, 960, 1), (1366, 768, 1), (1920, 1080, 1), (540, 960, 2)]:
            await page.size(width, height, ratio)
            await self.load(clear=True)
            await self.scene("QM_StartMenu")
            await self.active("Lobby/Hub/MathCrossButton")
            await self.settled()
            await page.screenshot(os.path.join(self.shots, f"lobby-{width}x{height}@{ratio}.png"))
            canvas = await page.eval("(() => { const c = document.getElementById('canvas'); "
                                     "return [c.width, c.height, c.clientWidth, c.clientHeight]; })()")
            if canvas[2] != width or canvas[3] != height:
                raise Failure(f"the canvas is {canvas[2]} x {canvas[3]} CSS pixels in a {width} x {height} window")
            if abs(canvas[0] - width * ratio) > 1 or abs(canvas[1] - height * ratio) > 1:
                raise Failure(f"the canvas has {canvas[0]} x {canvas[1]} pixels at ratio {ratio}")
            if (width, height) == (1366, 768):
                await self.progress_screen_fits()
        # Escape in the lobby (the phone's back key) quits on a desktop; a page must go on.
        await self.load()
        await self.scene("QM_StartMenu")
        await self.settled()
        for kind in ("keyDown", "keyUp"):
            await page.send("Input.dispatchKeyEvent", {"type": kind, "key": "Escape", "code": "Escape",
                                                       "windowsVirtualKeyCode": 27})
        await self.settled(60)
        await self.scene("QM_StartMenu")
        if not any("keeps the app open" in line for line in page.events):
            raise Failure("Escape in the lobby did not reach the game (no refused quit in the log)")

    async def progress_screen_fits(self):
        # The lobby's last button, Kemajuan, lies wholly inside the window, and its screen opens.
        page = self.page
        button = await self.active("Lobby/Hub/KemajuanButton")
        if button["top"] < 0 or button["bottom"] > 1 or button["left"] < 0 or button["right"] > 1:
            raise Failure(f"the Kemajuan button is cut off: {button}")
        await page.tap(button)
        back = await self.active("Lobby/Kemajuan/Header/BackButton")
        await page.frame(30)
        await page.screenshot(os.path.join(self.shots, "kemajuan-1366x768.png"))
        if back["top"] < 0:
            raise Failure(f"the Kemajuan screen's header is cut off: {back}")

    async def mathcross(self):
        page = self.page
        await page.size(540, 960, 1)
        await self.load(clear=True)
        await self.scene("QM_StartMenu")
        await self.settled()
        await self.press("Lobby/Hub/MathCrossButton")
        self.coins_before = (await self.active(COINS)).get("text")
        await self.press("MenuCanvas/Menus/MainMenu/Buttons/PlayButton")
        await self.press("MenuCanvas/Menus/SelectDifficultMenu/Popup/SenangButton")
        moves, times = 0, []
        async def next_drag():
            drag = await page.probe("drag")
            win = await page.probe("object GameCanvas/Menus/WinMenu/Panel/ClaimButton")
            if win and win.get("found") and win.get("active"):
                return {"won": True}
            return drag if drag and drag.get("found") else None
        while moves < 60:
            step = await page.until("the next tile or the win menu", next_drag)
            if step.get("won"):
                break
            finger = moves % 2 == 1
            if finger != getattr(self, "_finger", False):
                await page.size(540, 960, 2 if finger else 1, mobile=finger)
                self._finger = finger
                await page.frame(5)
                step = await page.until("the next tile", lambda: self._drag(finger))
            elif finger:
                step = await page.until("the next tile", lambda: self._drag(True))
            times += await page.drag(step["from"], step["to"], finger)
            moves += 1
            if moves == 1:
                await page.screenshot(os.path.join(self.shots, "mathcross-first-move.png"))
        else:
            raise Failure("no win after 60 drags")
        if moves < 2:
            raise Failure(f"won after {moves} drags: the level needs more tiles than that")
        await page.size(540, 960, 1)
        self._finger = False
        self.measures["drag_frame_ms"] = sorted(times)[len(times) // 2]
        await page.frame(30)
        await page.screenshot(os.path.join(self.shots, "mathcross-win.png"))
        await self.press("GameCanvas/Menus/WinMenu/Panel/ClaimButton")
        await self.active(COINS)
        # The level is drawn at random: one without a coin on its squares pays nothing, so the
        # count may stay; it must never go down, and it must be what the reload finds.
        await self.settled()
        await page.frame(60)
        shown = await page.probe("object " + COINS)
        self.coins_after = shown.get("text") if shown else None
        try:
            before, after = int(self.coins_before), int(self.coins_after)
        except (TypeError, ValueError):
            raise Failure(f"the coin counter reads {self.coins_before!r} before and {self.coins_after!r} after")
        if after < before:
            raise Failure(f"the claim took coins away: {before} -> {after}")
        await page.screenshot(os.path.join(self.shots, "mathcross-claimed.png"))
        print(f"      {moves} drags (mouse and finger); coins {self.coins_before} -> {self.coins_after}")

    async def _drag(self, finger):
        drag = await self.page.probe("drag-finger" if finger else "drag")
        return drag if drag and drag.get("found") else None

    async def reload_keeps_progress(self):
        page = self.page
        if not getattr(self, "coins_after", None):
            raise Failure("the math-cross check did not get as far as claiming coins")
        await page.until("the saved game written to IndexedDB",
                         lambda: page.eval("!(Module.ceriaSync && (Module.ceriaSync.running || Module.ceriaSync.again))"))
        # Each pupil's progress lives in the pupil's own folder under the app data folder, which is
        # what the page keeps in IndexedDB (IDBFS stores the files of /data under their paths).
        stored = await page.eval(
            "new Promise(done => { const open = indexedDB.open('/data'); open.onerror = () => done(null); "
            "open.onsuccess = () => { const keys = open.result.transaction(['FILE_DATA'], 'readonly')"
            ".objectStore('FILE_DATA').getAllKeys(); keys.onsuccess = () => done(keys.result.map(String)); "
            "keys.onerror = () => done(null); }; })")
        saved = [key for key in stored or [] if re.search(r"/pupils/p\d+/LevelsProgressData\.json$", key)]
        if not saved:
            raise Failure(f"no pupil's LevelsProgressData.json in IndexedDB (it holds {stored})")
        await self.load()
        await self.scene("QM_StartMenu")
        await self.settled()
        await self.press("Lobby/Hub/MathCrossButton")
        shown = await self.active(COINS)
        await self.settled()  # the menu's fade from black, so the kept picture shows it
        await page.screenshot(os.path.join(self.shots, "reload-menu.png"))
        if shown.get("text") != self.coins_after:
            raise Failure(f"after the reload the menu shows {shown.get('text')} coins, not {self.coins_after}")

    async def quiz(self):
        page = self.page
        await page.size(540, 960, 2, mobile=True)
        await self.load("?scene=QM_Game1")
        await self.scene("QM_Game1")
        await self.press("QuizCanvas/StartPanel/StartButton", finger=True)
        async def asking():
            state = await page.probe("answer")
            return state if state and state.get("asking") else None
        question = await page.until("a question", asking)
        await page.screenshot(os.path.join(self.shots, "quiz-question.png"))
        before = question["correct"]
        await page.tap(question, finger=True)
        async def counted():
            state = await page.probe("answer")
            return state if state and state.get("correct", 0) > before else None
        await page.until("the right answer counted", counted)
        await page.frame(20)
        await page.screenshot(os.path.join(self.shots, "quiz-answered.png"))

    async def codecs(self):
        # The page decodes a teacher's HTML and base64 with the browser's DOMParser and atob in
        # place of the desktop's libxml2 and OpenSSL: the same texts must come out.
        html = [("<p>Berapakah <b>3 + 4</b>?</p>", "Berapakah 3 + 4?"),
                ("<p>Satu</p>\n\n<p>  Dua\t tiga </p>", "Satu\nDua tiga"),
                ("a<br>b<br/>c", "a\nb\nc"),
                ("10 &minus; 4 &amp; &lt;5&gt; &#1576;", "10 \u2212 4 & <5> \u0628"),
                ("<script>alert(1)</script><style>p{}</style>ok", "ok"),
                ("<title>judul</title><div>isi</div>", "isi"),
                ("<img src='http://127.0.0.1:1/x.png'>", ""),
                ("<ul><li>satu</li><li>dua</li></ul>", "satu\ndua"),
                ("plain text", "plain text"),
                ("<span>" * 200 + "dalam", "dalam")]
        wrong = []
        for given, expected in html:
            got = (await self.page.probe("html " + given)).get("text")
            if got != expected:
                wrong.append(f"HtmlToText({given[:40]!r}) = {got!r}, not {expected!r}")
        deep = (await self.page.probe("html " + "<span>" * 5000 + "dalam")).get("text")
        if deep not in ("", "dalam"):
            wrong.append(f"deep nesting gave {deep[:40]!r}")
        base64 = [("SGVsbG8=", "Hello"), ("SGVs\nbG8s\r\nIGR1bmlh", "Hello, dunia"), ("SGVsbG8*", None),
                  ("SGVsbG8=SGVs", None), ("SGVsbG8", None), ("SGVsbA", None)]
        for given, expected in base64:
            answer = await self.page.probe("base64 " + given)
            got = answer.get("bytes") if answer.get("found") else None
            if got != expected:
                wrong.append(f"DecodeBase64({given!r}) = {got!r}, not {expected!r}")
        if wrong:
            raise Failure("; ".join(wrong))

    async def fetch(self):
        # The browser's fetch in place of libcurl: the same texts for the same outcomes, and a
        # list on another site (localhost is another origin than 127.0.0.1) refused for CORS.
        page, port = self.page, self.base.rsplit(":", 1)[1]
        cases = [(self.base + "/list/ok", lambda e, t: e == "" and t == "xxxxx"),
                 (self.base + "/list/big", lambda e, t: e == "Too large: the answer is larger than 1024 bytes"),
                 (self.base + "/list/slow", lambda e, t: e.startswith("Too slow: no answer within 1 seconds (")),
                 (self.base + "/missing.txt", lambda e, t: e == "HTTP error 404"),
                 (f"http://localhost:{port}/list/ok", lambda e, t: e.startswith("Failed: ") and "CORS" in e),
                 ("file:///etc/passwd", lambda e, t: e == "Failed: only http and https addresses can be requested")]
        wrong = []
        for url, good in cases:
            await page.probe("fetch " + url)
            async def done():
                answer = await page.probe("fetched")
                return answer if answer.get("done") else None
            answer = await page.until(f"the fetch of {url}", done)
            if not good(answer["error"], answer["text"]):
                wrong.append(f"{url}: error {answer['error']!r}, text {answer['text'][:20]!r}")
        if wrong:
            raise Failure("; ".join(wrong))

    async def idle_load(self):
        # The share of the main thread busy while the lobby stands still, over two seconds.
        page = self.page
        await page.size(540, 960, 1)
        await self.load()
        await self.scene("QM_StartMenu")
        await page.frame(60)
        await page.send("Performance.enable")
        async def busy():
            metrics = {m["name"]: m["value"] for m in (await page.send("Performance.getMetrics"))["metrics"]}
            return metrics.get("TaskDuration", 0), metrics.get("Timestamp", 0)
        task0, at0 = await busy()
        await page.eval("new Promise(r => setTimeout(r, 2000))")
        task1, at1 = await busy()
        self.measures["idle_main_thread"] = (task1 - task0) / max(1e-6, at1 - at0)


def find_chromium(given):
    for candidate in [given, os.environ.get("CERIA_CHROMIUM"), shutil.which("chromium"),
                      shutil.which("chromium-browser")]:
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The site, and three lists for the fetch check: a short one, one past the probe's 1024
    bytes, and one that takes far longer than the probe's one second."""
    def do_GET(self):
        if self.path.startswith("/list/"):
            if self.path == "/list/slow":
                time.sleep(30)
            body = b"x" * (2048 if self.path == "/list/big" else 5)
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            if self.path != "/list/big":  # the big one streams in without an announced length
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                self.wfile.write(body)
            except OSError:  # the page gave up on it, as it should
                pass
            return
        super().do_GET()

    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("shots")
    parser.add_argument("--chromium")
    parser.add_argument("--measure", action="store_true", help="also measure the idle main-thread load")
    options = parser.parse_args()
    chromium = find_chromium(options.chromium)
    if not chromium:
        print("no Chromium: install the Debian package chromium or name it with --chromium")
        return 2
    os.makedirs(options.shots, exist_ok=True)
    server = serve(options.site)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    profile = tempfile.mkdtemp(prefix="ceria-chromium-")
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--remote-debugging-port=0", f"--user-data-dir={profile}", "--window-size=540,960"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to start its sandbox as root
    browser = subprocess.Popen([chromium, *flags, "about:blank"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    try:
        endpoint = None
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline and not endpoint:
            line = browser.stderr.readline()
            if not line:
                break
            if line.startswith("DevTools listening on "):
                endpoint = line.split(" ", 3)[3].strip()
        if not endpoint:
            print("Chromium did not start its DevTools endpoint")
            return 1
        threading.Thread(target=lambda: browser.stderr.read(), daemon=True).start()
        page = await Page.open(endpoint)
        run = Run(page, base, options.shots)
        await run.check("page", run.lobby_at_sizes)
        await run.check("mathcross", run.mathcross)
        await run.check("reload", run.reload_keeps_progress)
        await run.check("quiz", run.quiz)
        await run.check("codecs", run.codecs)
        await run.check("fetch", run.fetch)
        if options.measure:
            await run.check("idle", run.idle_load)
        for name, value in run.measures.items():
            print(f"      measured {name} = {value:.3f}" if isinstance(value, float) else f"      measured {name} = {value}")
        print(f"{run.passed} passed, {run.failed} failed")
        return 0 if run.failed == 0 else 1
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(asyncio.run(main()))
