# Draws the README's compact-labels plot into man/figures/compact-plot.png:
# revenue of three markets on one axis, labelled in compact form in three
# locales. Run from the repository root after `make install`:
#   R_LIBS=.Rlib Rscript tools/compact-plot.R
if (is.na(Sys.getenv("R_LIBS", NA)) && dir.exists(".Rlib")) {
  .libPaths(c(normalizePath(".Rlib"), .libPaths()))
}
suppressPackageStartupMessages({
  library(tavix)
  library(ggplot2)
})

months <- seq(as.Date("2025-01-01"), by = "month", length.out = 24)
growth <- cumprod(c(1, rep(1.12, 23)))
sales <- rbind(
  data.frame(month = months, revenue = 2.5e5 * growth, market = "de_DE: euros"),
  data.frame(month = months, revenue = 4e6 * growth, market = "en_IN: rupees"),
  data.frame(month = months, revenue = 3e7 * growth, market = "ja_JP: yen")
)
locales <- c("de_DE: euros" = "de_DE", "en_IN: rupees" = "en_IN", "ja_JP: yen" = "ja_JP")

plots <- lapply(names(locales), function(market) {
  ggplot(sales[sales$market == market, ], aes(month, revenue)) +
    geom_line(colour = "#2c7fb8", linewidth = 1) +
    scale_y_continuous(labels = currency_labeller(locale = locales[[market]], compact = TRUE),
                       n.breaks = 6) +
    labs(title = market, x = NULL, y = NULL) +
    theme_minimal(base_size = 13)
})

png("man/figures/compact-plot.png", width = 1500, height = 520, res = 130)
grid::grid.newpage()
grid::pushViewport(grid::viewport(layout = grid::grid.layout(1, 3)))
for (i in seq_along(plots)) {
  print(plots[[i]], vp = grid::viewport(layout.pos.row = 1, layout.pos.col = i))
}
invisible(dev.off())
cat("wrote man/figures/compact-plot.png\n")
