# Parallel analysis of principal components with R's psych package, as a
# user would run it on a CSV table with a header (no plot drawn).
# Usage: Rscript pca_parallel.R table.csv
args <- commandArgs(trailingOnly = TRUE)
suppressPackageStartupMessages(library(psych))
x <- read.csv(args[1])
invisible(capture.output(fa.parallel(x, fa = "pc", n.iter = 100, plot = FALSE)))
