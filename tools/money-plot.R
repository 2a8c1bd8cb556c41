# Draws the README's money-columns plot into man/figures/money-plot.png:
# monthly revenue read as money, plotted with the money on the y axis and
# no scale asked for, so the axis takes its currency from the column.
# Run from the repository root after `make install`:
#   R_LIBS=.Rlib Rscript tools/money-plot.R
if (is.na(Sys.getenv("R_LIBS", NA)) && dir.exists(".Rlib")) {
  .libPaths(c(normalizePath(".Rlib"), .libPaths()))
}
suppressPackageStartupMessages({
  library(tavix)
  library(ggplot2)
})

sales <- data.frame(
  month = seq(as.Date("2025-01-01"), by = "month", length.out = 12),
  revenue = parse_money(c("1.250,00 \u20ac", "1.480,50 \u20ac", "1.320,00 \u20ac",
                          "1.710,25 \u20ac", "1.905,00 \u20ac", "2.240,75 \u20ac",
                          "2.105,00 \u20ac", "2.480,00 \u20ac", "2.760,50 \u20ac",
                          "2.690,00 \u20ac", "3.120,00 \u20ac", "3.480,25 \u20ac"),
                        locale = "de_DE")
)

plot <- ggplot(sales, aes(month, revenue)) +
  geom_col(fill = "#2c7fb8") +
  labs(title = "Revenue, read from de_DE text", x = NULL, y = NULL) +
  theme_minimal(base_size = 13)

png("man/figures/money-plot.png", width = 900, height = 480, res = 130)
print(plot)
invisible(dev.off())
cat("wrote man/figures/money-plot.png\n")
