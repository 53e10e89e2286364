#!/usr/bin/python3
"""Writes the sample data tables in this folder (wine.csv, breast_cancer.csv,
diabetes.csv) from the datasets that ship inside scikit-learn (Debian
package python3-sklearn; nothing is downloaded). ORIGIN.md says where the
data come from and under which licence.

Each table: a header line with the variables' names, then one line per case,
comma separated, each number as Python writes it (the shortest text that
reads back as the same double). The .eig files beside them are made from
these tables by pcaeig (`samples/make_samples.sh`).

Run from anywhere:  /usr/bin/python3 samples/export_tables.py
"""
import csv
from pathlib import Path

from sklearn import datasets

HERE = Path(__file__).resolve().parent

SOURCES = {
    # 178 wines from three cultivars, 13 chemical measurements
    "wine": datasets.load_wine,
    # 569 breast tissue samples, 30 measurements of cell nuclei
    "breast_cancer": datasets.load_breast_cancer,
    # 442 diabetes patients, 10 baseline variables (mean centred and scaled
    # as scikit-learn gives them)
    "diabetes": datasets.load_diabetes,
}


def main():
    for name, load in SOURCES.items():
        bunch = load()
        with open(HERE / f"{name}.csv", "w", newline="") as out:
            writer = csv.writer(out, lineterminator="\n")
            writer.writerow(bunch.feature_names)
            writer.writerows([repr(float(v)) for v in row] for row in bunch.data)
        print(f"{name}.csv: {bunch.data.shape[1]} variables, {bunch.data.shape[0]} cases")


if __name__ == "__main__":
    main()
