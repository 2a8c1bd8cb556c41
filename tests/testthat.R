library(testthat)
library(tavix)

test_check("tavix")
