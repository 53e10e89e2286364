# Writes the survey fixtures: the same 60 answers to five items, an age and
# two text variables as SPSS (.sav, .zsav), Stata (.dta), SAS transport (.xpt)
# and SAS (.sas7bdat) files, the same data as CSV with every missing value
# blank, and the analysis R makes of it. Run in this directory:
#   Rscript make_survey.R
library(haven)

set.seed(39)
n <- 60
trait <- rnorm(n)
item <- function(weight) pmin(5, pmax(1, round(3 + weight * trait + rnorm(n))))
x <- data.frame(q1 = item(1.2), q2 = item(1.0), q3 = item(0.8), q4 = item(0.6),
                q5 = round(rnorm(n, 3), 1), age = sample(18:80, n, replace = TRUE))
id <- sprintf("r%02d", seq_len(n))
group <- rep(c("north", "south", "east"), length.out = n)

# Where each kind of missing value goes, by row.
discrete <- c(3, 17)       # q1: the code 9, declared missing
range <- c(5, 22, 40)      # q2: 97, 98 and 99, a declared missing range
system <- c(8, 31)         # q3: system-missing
tagged <- 12               # q4: Stata's .a (SAS's .A); system-missing in SPSS

agree <- c("strongly disagree" = 1, disagree = 2, neither = 3, agree = 4,
           "strongly agree" = 5)
labels <- c(q1 = "I enjoy my work", q2 = "My work is valued",
            q3 = "I would recommend this place", q4 = "I see a future here",
            q5 = "Hours, weekly average", age = "Age in years")

spss <- x
spss$q1[discrete] <- 9
spss$q2[range] <- c(97, 98, 99)
spss$q3[system] <- NA
spss$q4[tagged] <- NA
spss$q1 <- labelled_spss(spss$q1, c(agree, "no answer" = 9), na_values = 9)
spss$q2 <- labelled_spss(spss$q2, c(agree, refused = 97, "don't know" = 98, "not asked" = 99),
                         na_range = c(97, 99))
for (v in c("q3", "q4")) spss[[v]] <- labelled(spss[[v]], agree)
spss <- cbind(data.frame(id = id), spss, data.frame(group = group))
for (v in names(labels)) attr(spss[[v]], "label") <- labels[[v]]
attr(spss$id, "label") <- "Respondent"
write_sav(spss, "survey.sav")
write_sav(spss, "survey.zsav", compress = "zsav")

# Stata and SAS have no declared missing codes: the same cells hold their
# tagged missing values instead.
tagged_data <- x
tagged_data$q1[discrete] <- tagged_na("b")
tagged_data$q2[range] <- tagged_na("c")
tagged_data$q3[system] <- NA
tagged_data$q4[tagged] <- tagged_na("a")
tagged_data$q1 <- labelled(tagged_data$q1, agree)
tagged_data <- cbind(data.frame(id = id), tagged_data, data.frame(group = group))
for (v in names(labels)) attr(tagged_data[[v]], "label") <- labels[[v]]
write_dta(tagged_data, "survey.dta", version = 14)
# SAS writes its special missing values in capitals (.A to .Z).
sas <- tagged_data
for (v in c("q1", "q2", "q4")) {
  tag <- na_tag(sas[[v]])
  sas[[v]][!is.na(tag)] <- tagged_na(toupper(tag[!is.na(tag)]))
}
write_xpt(sas, "survey.xpt", version = 8, name = "SURVEY")
write_sas(sas, "survey.sas7bdat")

plain <- x
plain$q1[discrete] <- NA
plain$q2[range] <- NA
plain$q3[system] <- NA
plain$q4[tagged] <- NA
write.csv(cbind(data.frame(id = id), plain, data.frame(group = group)), "survey.csv",
          row.names = FALSE, na = "")

# Every file must read back, with the declared codes as missing, as the
# plain data; the references are computed from what haven reads.
numbers <- function(d) as.data.frame(lapply(d[names(labels)], function(v) as.numeric(zap_labels(v))))
read <- list(sav = read_sav("survey.sav", user_na = FALSE),
             zsav = read_sav("survey.zsav", user_na = FALSE),
             dta = read_dta("survey.dta"), xpt = read_xpt("survey.xpt"),
             sas7bdat = read_sas("survey.sas7bdat"))
for (r in read) stopifnot(isTRUE(all.equal(numbers(r), plain, check.attributes = FALSE)))

data <- numbers(read$sav)
complete <- na.omit(data)
e <- eigen(cor(complete))
loadings <- e$vectors %*% diag(sqrt(e$values))
# A component's sign is arbitrary: its largest loading is made positive.
for (k in seq_len(ncol(loadings))) {
  big <- which.max(abs(loadings[, k]))
  if (loadings[big, k] < 0) loadings[, k] <- -loadings[, k]
}
writeLines(c("# eigen(cor(na.omit(x))) of the numeric variables as read_sav(user_na = FALSE) reads them",
             paste("left_out", nrow(data) - nrow(complete)),
             paste("roots", paste(sprintf("%.6f", e$values), collapse = " ")),
             apply(loadings, 1, function(l) paste("loadings", paste(sprintf("%.6f", l), collapse = " ")))),
           "survey.reference")
