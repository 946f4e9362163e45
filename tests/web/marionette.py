"""Debian's firefox-esr, headless, driven through Marionette, its own remote protocol:
JSON messages each after its length and a colon, on a loopback port that Firefox picks
and writes into its profile. Firefox is kept off every network: its background services
are turned off and any request it would still make goes to a closed loopback port."""
import json
import os
import socket
import subprocess
import time

# Where a request that escapes the turned-off services goes: nothing listens there.
CLOSED_PORT = 9
PREFERENCES = {
    "marionette.port": 0,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1", "network.proxy.http_port": CLOSED_PORT,
    "network.proxy.ssl": "127.0.0.1", "network.proxy.ssl_port": CLOSED_PORT,
    "network.proxy.no_proxies_on": "", "network.proxy.allow_hijacking_localhost": True,
    "network.trr.mode": 5, "network.dns.disablePrefetch": True, "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0, "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False, "app.update.disabledForTesting": True,
    "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False, "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False, "toolkit.telemetry.enabled": False,
    "extensions.update.enabled": False, "extensions.getAddons.cache.enabled": False,
    "browser.shell.checkDefaultBrowser": False, "browser.startup.page": 0,
    "browser.download.folderList": 2, "browser.download.useDownloadDir": True,
    "browser.download.always_ask_before_handling_new_types": False, "browser.download.alwaysOpenPanel": False,
}
ELEMENT_KEY = "element-6066-11e4-a52e-4f735466cecf"


class MarionetteError(Exception):
    pass


class Firefox:
    def __init__(self, profile, downloads, timeout):
        """A browser with its profile in `profile`, saving downloads into `downloads`;
        `timeout` bounds every wait."""
        self.timeout = timeout
        with open(os.path.join(profile, "user.js"), "w") as f:
            for name, value in {**PREFERENCES, "browser.download.dir": downloads}.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        environment = dict(os.environ, HOME=profile, XDG_CONFIG_HOME=profile, XDG_CACHE_HOME=profile)
        environment.pop("DISPLAY", None)
        self.process = subprocess.Popen(["firefox-esr", "--headless", "--marionette", "--no-remote", "--profile",
                                         profile, "about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, env=environment)
        self.socket = socket.create_connection(("127.0.0.1", self._port(profile)), timeout=timeout)
        self.unread = b""
        self.last_id = 0
        self._message()  # the greeting
        self.call("WebDriver:NewSession", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
        self.call("WebDriver:SetTimeouts", script=timeout * 1000, pageLoad=timeout * 1000)

    def _port(self, profile):
        """The port Firefox listens on, once it has written it."""
        written = os.path.join(profile, "MarionetteActivePort")
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise MarionetteError(f"firefox ended with {self.process.returncode}")
            if os.path.exists(written):
                with open(written) as f:
                    text = f.read().strip()
                if text:
                    return int(text)
            time.sleep(0.05)
        raise MarionetteError("firefox did not start Marionette in time")

    def close(self):
        try:
            self.call("Marionette:Quit")
        except (MarionetteError, OSError):
            pass
        self.socket.close()
        try:
            self.process.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def _message(self):
        while True:
            length, colon, rest = self.unread.partition(b":")
            if colon and len(rest) >= int(length):
                self.unread = rest[int(length):]
                return json.loads(rest[:int(length)])
            chunk = self.socket.recv(1 << 20)
            if not chunk:
                raise MarionetteError("firefox closed its connection")
            self.unread += chunk

    def call(self, command, **params):
        self.last_id += 1
        message = json.dumps([0, self.last_id, command, params]).encode()
        self.socket.sendall(str(len(message)).encode() + b":" + message)
        while True:
            kind, number, error, result = self._message()
            if kind == 1 and number == self.last_id:
                break
        if error:
            raise MarionetteError(f"{command}: {error}")
        return result

    def run_in_page(self, function_body, *arguments):
        """The value of an async function's `body` run in the page with `arguments`."""
        return self.call("WebDriver:ExecuteScript", script=f"return ({function_body}).apply(null, arguments);",
                         args=list(arguments))["value"]

    def element(self, selector):
        return self.call("WebDriver:FindElement", using="css selector", value=selector)["value"][ELEMENT_KEY]
