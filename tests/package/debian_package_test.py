#!/usr/bin/env python3
"""The Debian package that CPack makes of the Linux install: its control fields and its
files as dpkg-deb reads them, the DOS programs the build's own bytes, the tool that runs
from it, its dependencies met here (apt-get's simulated install); then dpkg installs it
into a root folder of its own and removes it, leaving nothing behind."""
import os
import shutil
import subprocess
import tempfile
import unittest

BUILD_DIR = os.environ["PANOCLIP_BUILD_DIR"]
CPACK = os.environ["PANOCLIP_CPACK"]
SECONDS = 120

PACKAGE_FILES = {"usr/bin/panoclip", "usr/share/man/man1/panoclip.1", "usr/share/panoclip/PANOCLIP.COM",
                 "usr/share/panoclip/UNVEIL.COM", "usr/share/doc/panoclip/README.md",
                 "usr/share/doc/panoclip/dos-manual.txt", "usr/share/doc/panoclip/copyright",
                 "usr/share/doc/panoclip/panoclip.html"}


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, timeout=SECONDS, check=True, **kwargs).stdout.decode()


def built_tool_version():
    return run([os.path.join(BUILD_DIR, "tools", "panoclip"), "--version"]).split()[1]


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="panoclip-deb-")
        run([CPACK, "-G", "DEB", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"), "-B", cls.folder])
        made = [name for name in os.listdir(cls.folder) if name.endswith(".deb")]
        assert len(made) == 1, made
        cls.deb = os.path.join(cls.folder, made[0])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).strip()

    def test_name_and_control_fields(self):
        version = built_tool_version()
        architecture = run(["dpkg", "--print-architecture"]).strip()
        self.assertEqual(os.path.basename(self.deb), f"panoclip_{version}_{architecture}.deb")
        self.assertEqual((self.field("Package"), self.field("Version"), self.field("Architecture")),
                         ("panoclip", version, architecture))
        self.assertEqual((self.field("Section"), self.field("Priority")), ("utils", "optional"))
        self.assertNotEqual(self.field("Maintainer"), "")
        description = self.field("Description").splitlines()
        self.assertIn("DOS", description[0])
        self.assertGreater(len(description), 2, "a long description after the summary")
        self.assertNotIn(description[0].strip(), [line.strip() for line in description[1:]])

    def test_dependencies_are_the_tools_libraries_and_met_here(self):
        depends = [part.strip() for part in self.field("Depends").split(",")]
        names = {part.split()[0] for part in depends}
        # The C++ runtime is linked into the tool.
        self.assertTrue({"libc6", "zlib1g"} <= names and "libstdc++6" not in names, depends)
        simulated = run(["apt-get", "-s", "install", self.deb])
        self.assertIn("Inst panoclip", simulated)
        self.assertIn("0 to remove", simulated)

    def test_files(self):
        listing = run(["dpkg-deb", "-c", self.deb]).splitlines()
        files = {line.split()[-1].removeprefix("./") for line in listing if not line.startswith("d")}
        self.assertEqual(files, PACKAGE_FILES)
        root = os.path.join(self.folder, "extracted")
        run(["dpkg-deb", "-x", self.deb, root])
        for name in ("PANOCLIP.COM", "UNVEIL.COM"):
            with open(os.path.join(root, "usr", "share", "panoclip", name), "rb") as f, \
                    open(os.path.join(BUILD_DIR, name), "rb") as built:
                self.assertEqual(f.read(), built.read(), name)
        version = run([os.path.join(root, "usr", "bin", "panoclip"), "--version"])
        self.assertEqual(version.splitlines()[0], f"panoclip {built_tool_version()}")
        with open(os.path.join(root, "usr", "share", "doc", "panoclip", "copyright")) as f:
            copyright = f.read()
        for licence in ("GPL-2.0-or-later", "GPL-2.0-only", "/usr/share/common-licenses/GPL-2"):
            self.assertIn(licence, copyright)
        self.assertIn(version.splitlines()[1].split(":")[0].removeprefix("Licence "), copyright)

    def test_installs_and_removes_cleanly(self):
        root = os.path.join(self.folder, "root")
        admin = os.path.join(root, "var", "lib", "dpkg")
        for folder in ("info", "updates"):
            os.makedirs(os.path.join(admin, folder))
        open(os.path.join(admin, "status"), "w").close()
        dpkg = ["dpkg", f"--root={root}", f"--admindir={admin}", f"--log={os.path.join(self.folder, 'dpkg.log')}",
                "--force-not-root"]
        # The root's own package list has none of the libraries the tool needs.
        run([*dpkg, "--force-depends", "--install", self.deb])
        for name in PACKAGE_FILES:
            self.assertTrue(os.path.isfile(os.path.join(root, name)), name)
        run([os.path.join(root, "usr", "bin", "panoclip"), "--help"])
        run([*dpkg, "--remove", "panoclip"])
        left = [os.path.relpath(os.path.join(folder, name), root) for folder, folders, names in os.walk(root)
                for name in folders + names]
        self.assertEqual(sorted(name for name in left if not name.startswith("var")), [])
        listed = subprocess.run(["dpkg-query", f"--admindir={admin}", "-W", "panoclip"], capture_output=True,
                                timeout=SECONDS)
        self.assertNotEqual(listed.returncode, 0, "the package is not even known as removed")


if __name__ == "__main__":
    unittest.main(verbosity=2)
