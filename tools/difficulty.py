"""The campaign's difficulty curve: measures every level's reaction budget
with the playtest tool and writes the table into docs/levels.md and the plot
docs/difficulty.png.

    /usr/bin/python3 tools/difficulty.py [--build BUILD_DIR]

Run from the repository root after building the tools (the test build has
them: ./dockvolt.sh test). Needs Debian's python3-matplotlib.
"""

import argparse
import csv
import io
import os
import re
import subprocess
import sys

START = "<!-- budget table: made by tools/difficulty.py -->"
END = "<!-- end of budget table -->"
PLOT = "docs/difficulty.png"


def level_files():
    numbers = sorted(int(m.group(1)) for m in (re.fullmatch(r"(\d+)\.lvl", f) for f in os.listdir("levels")) if m)
    return ["levels/%d.lvl" % n for n in numbers]


def measure(build, files):
    table = os.path.join(build, "budget.tsv")
    subprocess.run([os.path.join(build, "playtest"), "--budget", "--seeds", "1,2,3", "--table", table] + files,
                   check=True, stdout=sys.stderr)
    with open(table, newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def seconds(text):
    return float(text)


def markdown(rows):
    out = io.StringIO()
    out.write("| n | name | group | touch | touch, no life lost | pad | pad, no life lost | pad, arrows only | play time |\n")
    out.write("|---|---|---|---|---|---|---|---|---|\n")
    for row in rows:
        cells = [row["level"], row["name"], row["group"]]
        for key in ("touch", "touch_flawless", "pad", "pad_flawless", "pad_arrows"):
            value = seconds(row[key])
            cells.append("%.2f s" % value if value > 0 else "none")
        cells.append("%.0f s" % seconds(row["seconds"]))
        out.write("| " + " | ".join(cells) + " |\n")
    total = sum(seconds(row["seconds"]) for row in rows)
    out.write("\nThe whole campaign takes %.0f s of play, %.1f minutes, when every level is cleared at the first try.\n"
              % (total, total / 60))
    return out.getvalue()


def write_table(rows):
    path = "docs/levels.md"
    with open(path) as f:
        text = f.read()
    if START not in text or END not in text:
        sys.exit("%s has no budget table markers" % path)
    before, rest = text.split(START, 1)
    _, after = rest.split(END, 1)
    with open(path, "w") as f:
        f.write(before + START + "\n" + markdown(rows) + END + after)


def plot(rows):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    numbers = [int(row["level"]) for row in rows]
    fig, ax = plt.subplots(figsize=(9, 4.2), dpi=100)
    # Groups as bands behind the curve, every other one shaded, named at the top.
    start, band = 0, 0
    for i in range(1, len(rows) + 1):
        if i == len(rows) or rows[i]["group"] != rows[start]["group"]:
            ax.axvspan(numbers[start] - 0.5, numbers[i - 1] + 0.5, color="#eef2f8" if band % 2 else "#ffffff", zorder=0)
            ax.text((numbers[start] + numbers[i - 1]) / 2, 2.08, rows[start]["group"], ha="center", va="bottom", fontsize=6)
            start, band = i, band + 1
    lines = [("touch", "touch", "#2f6fb5", "-"), ("touch_flawless", "touch, no life lost", "#2f6fb5", ":"),
             ("pad", "pad with L", "#c8642a", "-"), ("pad_flawless", "pad, no life lost", "#c8642a", ":")]
    for key, label, colour, style in lines:
        ax.plot(numbers, [seconds(row[key]) for row in rows], style, color=colour, marker="o", markersize=3, label=label)
    ax.axhline(0.45, color="#a03030", linewidth=0.8, linestyle="--")
    ax.text(numbers[-1] + 0.4, 0.40, "floor 0.45 s", color="#a03030", fontsize=7, ha="right", va="top")
    ax.set_xlim(numbers[0] - 0.5, numbers[-1] + 0.5)
    ax.set_ylim(0, 2.25)
    ax.set_xticks(numbers)
    ax.tick_params(labelsize=7)
    ax.set_xlabel("level")
    ax.set_ylabel("seconds per action (longer is easier)")
    ax.set_title("Dockvolt: reaction budget per level", fontsize=10)
    ax.legend(fontsize=7, loc="lower left")
    fig.tight_layout()
    fig.savefig(PLOT, metadata={"Software": None})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    args = parser.parse_args()
    rows = measure(args.build, level_files())
    write_table(rows)
    plot(rows)
    print("wrote the table in docs/levels.md and %s" % PLOT)


if __name__ == "__main__":
    main()
