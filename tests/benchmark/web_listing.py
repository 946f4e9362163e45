#!/usr/bin/env python3
"""The web page with a CMP file of 5,000 of the busiest screens, in headless chromium:
how long choosing the file takes to list its images (up to the frame that shows them,
as the page measures it), and, scrolling through every figure, the most canvases held at
once, the drawing time per view and the page's memory before and after.

usage: web_listing.py PANOCLIP PANOCLIP.HTML"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from devtools_pipe import Chromium  # noqa: E402
from page_sizes import busiest_cmp_file  # noqa: E402

IMAGES = 5000
TIMEOUT = 120
VIEW = (1280, 900)


def in_page(chromium, session, body):
    return chromium.evaluate(session, f"(async () => {{ {body} }})()")


def memory(chromium, session):
    """The page's JavaScript heap in use and the module's memory, in MB."""
    metrics = {m["name"]: m["value"] for m in chromium.call("Performance.getMetrics", session)["metrics"]}
    module = in_page(chromium, session, "return (await core).HEAPU8.length;")
    return metrics["JSHeapUsedSize"] / 1e6, module / 1e6


def main():
    panoclip, page = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        many = busiest_cmp_file(panoclip, folder, IMAGES)
        size = os.path.getsize(many)
        chromium = Chromium(os.path.join(folder, "profile"), TIMEOUT)
        try:
            session = chromium.open_page("file://" + os.path.abspath(page))
            chromium.call("Emulation.setDeviceMetricsOverride", session, width=VIEW[0], height=VIEW[1],
                          deviceScaleFactor=1, mobile=False)
            chromium.call("Performance.enable", session)
            in_page(chromium, session, "while (!('ready' in document.body.dataset)) await new Promise(r => setTimeout(r, 10));")
            document = chromium.call("DOM.getDocument", session)["root"]["nodeId"]
            node = chromium.call("DOM.querySelector", session, nodeId=document, selector="#files")["nodeId"]
            chromium.call("DOM.setFileInputFiles", session, nodeId=node, files=[many])
            listed = in_page(chromium, session, """
                for (let i = 0; i < 2000 && !performance.getEntriesByName("panoclip-files-listed").length; i++)
                    await new Promise(r => setTimeout(r, 10));
                return {ms: performance.getEntriesByName("panoclip-files-listed")[0].duration,
                        figures: document.querySelectorAll("figure").length};""")
            before = memory(chromium, session)
            scrolled = in_page(chromium, session, """
                const frame = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
                let most = 0, views = 0;
                const start = performance.now();
                for (let y = 0; y < document.documentElement.scrollHeight; y += innerHeight) {
                    scrollTo(0, y);
                    await frame();
                    views++;
                    most = Math.max(most, document.querySelectorAll("canvas").length);
                }
                return {most, views, ms: performance.now() - start};""")
            after = memory(chromium, session)
        finally:
            chromium.close()
    print(f"web page listing: a CMP file of {IMAGES:,} images ({size:,} bytes)")
    print(f"  listed ({listed['figures']:,} figures) in {listed['ms']:.0f} ms after the file was chosen")
    print(f"  scrolled through {scrolled['views']:,} views of {VIEW[0]} x {VIEW[1]}: {scrolled['ms'] / scrolled['views']:.1f} ms"
          f" a view, at most {scrolled['most']} canvases at once")
    print(f"  JavaScript heap in use: {before[0]:.1f} MB before scrolling, {after[0]:.1f} MB after; "
          f"the module's memory: {before[1]:.1f} MB, {after[1]:.1f} MB")


if __name__ == "__main__":
    main()
