#!/usr/bin/python3
"""The pcaeig job in numpy, as a user would script it: read a CSV table with
a header, the correlation matrix and its eigen-decomposition, loadings as
correlations with each component's largest loading positive, noise levels
as the mean percent roots of 100 random normal tables of the same shape,
and the .eig file written with six decimals.

Usage: pca_parallel.py table.csv out.eig
"""
import sys

import numpy as np


def main():
    table, out = sys.argv[1], sys.argv[2]
    x = np.loadtxt(table, delimiter=",", skiprows=1)
    n, p = x.shape
    roots, vectors = np.linalg.eigh(np.corrcoef(x, rowvar=False))
    order = np.argsort(roots)[::-1]
    roots, vectors = roots[order], vectors[:, order]
    vectors *= np.sign(vectors[np.abs(vectors).argmax(axis=0), range(p)])
    loadings = vectors * np.sqrt(np.clip(roots, 0, None))
    rng = np.random.default_rng(20240613)
    noise = np.zeros(p)
    for _ in range(100):
        noise += np.linalg.eigvalsh(np.corrcoef(rng.standard_normal((n, p)), rowvar=False))[::-1]
    noise /= 100

    def line(values):
        return " ".join(f"{v:.6f}" for v in values) + "\n"

    with open(out, "w") as f:
        f.write(line(roots / p * 100) + line(noise / p * 100))
        f.writelines(line(row) for row in loadings)


if __name__ == "__main__":
    main()
