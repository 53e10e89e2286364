#!/usr/bin/env python3
"""The correlation matrix of a folder of CSV files, computed by a Dask
cluster where the files live, for pcaeig:

    rows=$(python3 corr_matrix.py 'data/*.csv' corr.csv tcp://scheduler:8786)
    pcaeig --matrix --rows "$rows" corr.csv

Prints the number of rows the matrix was made from. Without a scheduler's
address, it starts a cluster of two worker processes on this machine."""
import sys

import dask
import dask.dataframe as dd
from dask.distributed import Client, LocalCluster


def correlation_matrix(pattern, output):
    # The numbers and missing values as pcaeig reads them, every one exact.
    table = dd.read_csv(pattern, keep_default_na=False, na_values=["", ".", "NA", "NaN", "nan"],
                        assume_missing=True, float_precision="round_trip")
    # pcaeig leaves out every row with a missing value in a numeric column;
    # .corr() alone would use all the rows complete in each pair of columns.
    table = table.select_dtypes("number").dropna()
    corr, rows = dask.compute(table.corr(), table.shape[0])
    # A column of one value has no correlations: pcaeig leaves it out too.
    corr = corr.dropna(how="all").dropna(axis=1, how="all")
    # With the names, and every digit of every entry.
    corr.to_csv(output, float_format="%.17g")
    return rows


def main():
    pattern, output = sys.argv[1], sys.argv[2]
    if len(sys.argv) > 3:
        with Client(sys.argv[3]):
            print(correlation_matrix(pattern, output))
        return
    with LocalCluster(n_workers=2, processes=True, threads_per_worker=1,
                      dashboard_address=None) as cluster, Client(cluster):
        print(correlation_matrix(pattern, output))


if __name__ == "__main__":
    main()
