"""The latent roots and loadings diagram of an eigen-analysis file, drawn
with matplotlib's Agg backend and saved as a 1280 x 1024 PNG: the peer that
bench/diagram_bench.cpp times beside pcaview.

Usage: roots_diagram.py file.eig out.png
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend comes first)

PATTERNS = ["-", (0, (12, 4)), (0, (8, 8)), (0, (4, 4)), (0, (1, 1, 1, 2)), (0, (2, 2))]


def numbers(line, count):
    values = [float(word) for word in line.split()[:count]]
    if len(values) < count:
        sys.exit("variable nr missmatch")
    return values


def main(path, out):
    with open(path) as f:
        roots = [float(word) for word in f.readline().split()]
        nr = len(roots)
        noise = numbers(f.readline(), nr)
        loadings = [numbers(f.readline(), nr) for _ in range(nr)]
    nrn = next((i for i in range(min(nr, 6)) if noise[i] > roots[i]), min(nr, 6))

    fig, (upper, lower) = plt.subplots(2, 1, figsize=(12.8, 10.24), dpi=100)
    fig.suptitle("Latent Roots & Component Loadings\n" + path)
    xs = range(1, nr + 1)
    upper.plot(xs, [min(37.5, max(-12.5, r - n)) for r, n in zip(roots, noise)], "k-")
    upper.set_xlim(1, nr)
    upper.set_ylim(-12.5, 37.5)
    upper.set_xlabel("Root No.")
    upper.set_ylabel("L-Ln(%)")
    upper.grid(True, linestyle=":")
    for k in range(nrn):
        lower.plot(xs, [row[k] for row in loadings], color="k", linestyle=PATTERNS[k], label=str(k))
    lower.set_xlim(1, nr)
    lower.set_ylim(-1, 1)
    lower.set_xlabel("Variable")
    lower.grid(True, linestyle=":")
    lower.legend(ncol=3, loc="upper center", bbox_to_anchor=(0.5, -0.12))
    fig.savefig(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
