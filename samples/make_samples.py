#!/usr/bin/python3
"""Makes the example eigen-analysis files in this folder from datasets that
ship inside scikit-learn (Debian package python3-sklearn; nothing is
downloaded).

For each dataset: principal components of the correlation matrix; the latent
roots as percent of the total variance; the noise level of each root by
parallel analysis (the mean root, in percent, of the correlation matrices of
random normal data of the same shape, fixed seed); the loadings as
correlations of the variables with the components (eigenvector times the
square root of its root), so they lie in [-1, 1].

File layout: line 1 the roots, line 2 the noise levels, then one line per
variable with its loadings on every component.

Run from anywhere:  /usr/bin/python3 samples/make_samples.py
"""
from pathlib import Path

import numpy as np
from sklearn import datasets

REPETITIONS = 100
SEED = 20240613
HERE = Path(__file__).resolve().parent

SOURCES = {
    # 178 wines from three cultivars, 13 chemical measurements
    "wine": datasets.load_wine,
    # 569 breast tissue samples, 30 measurements of cell nuclei
    "breast_cancer": datasets.load_breast_cancer,
    # 442 diabetes patients, 10 baseline variables
    "diabetes": datasets.load_diabetes,
}


def roots_and_vectors(data):
    """Roots (descending) and unit eigenvectors of the correlation matrix."""
    correlation = np.corrcoef(data, rowvar=False)
    roots, vectors = np.linalg.eigh(correlation)
    order = np.argsort(roots)[::-1]
    return roots[order], vectors[:, order]


def noise_levels(rows, columns, rng):
    """Mean roots of random normal data of the same shape (parallel analysis)."""
    total = np.zeros(columns)
    for _ in range(REPETITIONS):
        total += roots_and_vectors(rng.standard_normal((rows, columns)))[0]
    return total / REPETITIONS


def eig_text(data, rng):
    rows, columns = data.shape
    roots, vectors = roots_and_vectors(data)
    # A component's sign is arbitrary: make its largest loading positive so
    # that the files do not change between runs or machines.
    signs = np.sign(vectors[np.abs(vectors).argmax(axis=0), range(columns)])
    loadings = np.clip(vectors * signs * np.sqrt(np.clip(roots, 0, None)), -1, 1)
    percent = 100.0 / columns  # the roots of a correlation matrix sum to columns
    noise = noise_levels(rows, columns, rng)

    def line(values):
        return " ".join(f"{v:.4f}" for v in values) + "\n"

    return line(roots * percent) + line(noise * percent) + "".join(line(row) for row in loadings)


def main():
    rng = np.random.default_rng(SEED)
    for name, load in SOURCES.items():
        data = load().data
        (HERE / f"{name}.eig").write_text(eig_text(data, rng))
        print(f"{name}.eig: {data.shape[1]} variables, {data.shape[0]} cases")


if __name__ == "__main__":
    main()
