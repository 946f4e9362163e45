#!/usr/bin/env python3
"""The memory that `panoclip html` takes for a page of 5,000 images of the busiest
screen (every cell's attribute other than the one before it): the largest resident size
of the process (by GNU time), writing a file and writing to standard output, and the
page's size."""
import os
import subprocess
import sys
import tempfile

from page_sizes import busiest_cmp_file

IMAGES = 5000


def largest_resident_kilobytes(command):
    """The largest resident size of `command`'s process, as GNU time measures it."""
    result = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            check=True, timeout=600)
    return int(result.stderr.split()[-1])


def main():
    panoclip = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        many = busiest_cmp_file(panoclip, folder, IMAGES)
        page = os.path.join(folder, "page.html")
        to_file = largest_resident_kilobytes([panoclip, "html", many, "-o", page])
        to_output = largest_resident_kilobytes([panoclip, "html", many, "-o", "-"])
        print(f"html memory: a page of {IMAGES:,} images ({os.path.getsize(many):,} bytes of CMP file, "
              f"{os.path.getsize(page):,} bytes of page)")
        print(f"  largest resident size writing a file: {to_file:,} KB; to standard output: {to_output:,} KB")


if __name__ == "__main__":
    main()
