"""Debian's chromium, headless, driven through its DevTools protocol over
--remote-debugging-pipe: JSON messages ended by a NUL byte, commands on the browser's
descriptor 3 and answers and events on its descriptor 4. No websocket module needed."""
import json
import os
import select
import subprocess
import time

# The descriptors where the browser reads commands and writes answers.
COMMANDS_FD, ANSWERS_FD = 3, 4
# Above any descriptor the test process has open, so that moving them to 3 and 4 in the
# child clobbers none of them.
SPARE_FD = 100


class DevToolsError(Exception):
    pass


class Chromium:
    def __init__(self, profile, timeout):
        """A browser with its profile in `profile`; `timeout` bounds every wait."""
        self.timeout = timeout
        command_read, command_write = os.pipe()
        answer_read, answer_write = os.pipe()
        child_command = os.dup2(command_read, SPARE_FD)
        child_answer = os.dup2(answer_write, SPARE_FD + 1)
        os.close(command_read)
        os.close(answer_write)
        arguments = ["chromium", "--headless", "--remote-debugging-pipe", "--no-first-run", "--disable-gpu",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     # No host name is looked up, so that nothing can leave this machine.
                     "--host-resolver-rules=MAP * ~NOTFOUND", f"--user-data-dir={profile}", "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")

        def take_the_pipes():
            os.dup2(child_command, COMMANDS_FD)
            os.dup2(child_answer, ANSWERS_FD)

        # Its crash reports' folder, which it makes under the configuration folder, goes with the profile.
        environment = dict(os.environ, XDG_CONFIG_HOME=profile, XDG_CACHE_HOME=profile)
        self.process = subprocess.Popen(arguments, pass_fds=(COMMANDS_FD, ANSWERS_FD), preexec_fn=take_the_pipes,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
        os.close(child_command)
        os.close(child_answer)
        self.commands, self.answers = command_write, answer_read
        self.unread = b""
        self.events = []
        self.last_id = 0

    def close(self):
        try:
            self.call("Browser.close")
        except (DevToolsError, OSError):
            pass
        try:
            self.process.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.commands)
        os.close(self.answers)

    def _next_message(self, deadline):
        while b"\0" not in self.unread:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.answers], [], [], left)[0]:
                raise DevToolsError("the browser did not answer in time")
            chunk = os.read(self.answers, 1 << 20)
            if not chunk:
                raise DevToolsError("the browser closed its pipe")
            self.unread += chunk
        message, self.unread = self.unread.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, **params):
        """The result of one command, in the page's `session` or the browser's."""
        self.last_id += 1
        message = {"id": self.last_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + self.timeout
        while True:
            answer = self._next_message(deadline)
            if answer.get("id") != self.last_id:
                self.events.append(answer)
                continue
            if "error" in answer:
                raise DevToolsError(f"{method}: {answer['error']}")
            return answer["result"]

    def wait_for_event(self, method, matches=lambda params: True):
        """The params of the first event `method` that `matches`, seen or to come."""
        deadline = time.monotonic() + self.timeout
        while True:
            for event in self.events:
                if event.get("method") == method and matches(event["params"]):
                    self.events.remove(event)
                    return event["params"]
            self.events.append(self._next_message(deadline))

    def open_page(self, url):
        """A session on a new tab showing `url`, loaded."""
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Network", "DOM"):
            self.call(f"{domain}.enable", session)
        self.call("Page.navigate", session, url=url)
        self.wait_for_event("Page.loadEventFired")
        return session

    def evaluate(self, session, expression):
        """The value of `expression` in the page, a promise awaited; a thrown error fails."""
        result = self.call("Runtime.evaluate", session, expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise DevToolsError(f"{expression[:200]}: {result['exceptionDetails']}")
        return result["result"].get("value")
