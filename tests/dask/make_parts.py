#!/usr/bin/env python3
"""Writes a table of 16 correlated columns, with a few missing values, as
CSV parts with a header each: make_parts.py FOLDER [PARTS [ROWS_PER_PART]].

Three latent factors drive the columns, so the components stand clear of
the noise; the columns' means and spreads differ widely, so that a
correlation computed without centring first would show. The seed is fixed:
the same parts every run."""
import os
import sys

import numpy as np

COLUMNS = 16
FACTORS = 3
MISSING_SHARE = 0.0005


def main():
    folder = sys.argv[1]
    parts = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 25000
    rng = np.random.default_rng(20261213)
    weights = rng.normal(size=(FACTORS, COLUMNS))
    means = rng.uniform(-1000, 1000, size=COLUMNS)
    spreads = 10.0 ** rng.uniform(-2, 3, size=COLUMNS)
    header = ",".join(f"v{j + 1}" for j in range(COLUMNS))
    os.makedirs(folder, exist_ok=True)
    for part in range(parts):
        values = rng.normal(size=(rows, FACTORS)) @ weights + rng.normal(size=(rows, COLUMNS))
        values = values * spreads + means
        text = np.char.mod("%.9g", values)
        text[rng.random(size=values.shape) < MISSING_SHARE] = ""
        with open(os.path.join(folder, f"part{part}.csv"), "w") as out:
            out.write(header + "\n")
            out.writelines(",".join(row) + "\n" for row in text)


if __name__ == "__main__":
    main()
