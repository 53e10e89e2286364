# Writes the tables and the rotation references that rotation_reference_test
# compares pcaeig with: for each data set and rotation, psych::principal's
# loadings, communalities, component correlations (promax) and the scores
# of the first 10 rows. Run in this directory: Rscript make_references.R
library(psych)

numbers <- function(m) apply(format(as.matrix(m), digits = 15, scientific = FALSE, trim = TRUE), 1,
                             paste, collapse = " ")

reference <- function(name, x, k, rotate, n.obs = NA) {
  call <- sprintf('psych::principal(%s, nfactors = %d, rotate = "%s"%s)', name, k, rotate,
                  if (is.na(n.obs)) "" else sprintf(", n.obs = %d", n.obs))
  p <- principal(x, nfactors = k, rotate = rotate, n.obs = n.obs, scores = is.na(n.obs))
  l <- unclass(p$loadings)
  out <- c(paste("#", call), sprintf("loadings %d %d", nrow(l), ncol(l)), numbers(l),
           sprintf("communalities %d", nrow(l)), numbers(t(p$communality)))
  if (!is.null(p$Phi)) out <- c(out, sprintf("correlations %d %d", k, k), numbers(p$Phi))
  if (is.na(n.obs)) out <- c(out, sprintf("scores 10 %d", k), numbers(p$scores[1:10, ]))
  writeLines(out, sprintf("%s_%s.ref", name, rotate))
}

write.csv(USJudgeRatings, "USJudgeRatings.csv")
write.csv(attitude, "attitude.csv")
write.csv(swiss, "swiss.csv")
write.csv(Harman74.cor$cov, "Harman74.csv")

# A wide table of our own: 40 variables in five clusters, 300 rows.
set.seed(38)
f <- matrix(rnorm(300 * 5), 300, 5)
w <- matrix(runif(40 * 5, -0.2, 0.2), 40, 5)
for (j in 1:40) w[j, (j - 1) %% 5 + 1] <- runif(1, 0.5, 0.85)
wide <- round(f %*% t(w) + matrix(rnorm(300 * 40, sd = 0.6), 300, 40), 4)
colnames(wide) <- sprintf("item%02d", 1:40)
write.csv(wide, "wide.csv", row.names = FALSE)

tables <- list(USJudgeRatings = list(3), attitude = list(3), swiss = list(2), wide = list(5))
for (name in names(tables)) {
  x <- read.csv(sprintf("%s.csv", name), row.names = if (name == "wide") NULL else 1)
  for (rotate in c("varimax", "promax", "none")) reference(name, x, tables[[name]][[1]], rotate)
}
harman <- as.matrix(read.csv("Harman74.csv", row.names = 1))
for (rotate in c("varimax", "promax")) reference("Harman74", harman, 4, rotate, n.obs = 145)
