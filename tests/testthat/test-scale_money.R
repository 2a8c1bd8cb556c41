skip_if_not_installed("ggplot2")

built_labels <- function(plot, axis = "y") {
  ggplot2::layer_scales(plot)[[axis]]$get_labels()
}
# A money column made with the record's constructor, a currency per element.
money_plot <- function(amount, currency, scale = NULL) {
  data <- data.frame(t = seq_along(amount))
  data$v <- money(amount, rep_len(currency, length(amount)))
  ggplot2::ggplot(data, ggplot2::aes(t, v)) + ggplot2::geom_point() + scale
}

test_that("a money axis is labelled in its currency, by itself or with the scale", {
  cases <- list(
    # plot, labels
    list(money_plot(c(0, 1e6), rep("USD", 2)),
         c("$0", "$250,000", "$500,000", "$750,000", "$1,000,000")),
    list(money_plot(c(0, 1), rep("USD", 2)), c("$0.00", "$0.25", "$0.50", "$0.75", "$1.00")),
    list(money_plot(c(1, 4), rep("EUR", 2), scale_y_money(locale = "de_DE")),
         c("1\u00a0\u20ac", "2\u00a0\u20ac", "3\u00a0\u20ac", "4\u00a0\u20ac")),
    list(money_plot(c(1.5, 3), rep("EUR", 2), scale_y_money(locale = "de_DE")),
         c("1,50\u00a0\u20ac", "2,00\u00a0\u20ac", "2,50\u00a0\u20ac", "3,00\u00a0\u20ac")),
    list(money_plot(c(0, 30000), rep("JPY", 2), scale_y_money(locale = "ja_JP")),
         c("\uffe50", "\uffe510,000", "\uffe520,000", "\uffe530,000")),
    list(money_plot(c(0, 3e6), rep("USD", 2), scale_y_money(compact = TRUE)),
         c("$0", "$1M", "$2M", "$3M")),
    list(money_plot(c(0, 2e6), rep("EUR", 2), scale_y_money(locale = "de_DE", compact = TRUE)),
         c("0\u00a0\u20ac", "500.000\u00a0\u20ac", "1\u00a0Mio.\u00a0\u20ac",
           "1,5\u00a0Mio.\u00a0\u20ac", "2\u00a0Mio.\u00a0\u20ac")),
    list(money_plot(c(-100, 100), rep("GBP", 2),
                    scale_y_money(locale = "en_GB", negative = "parens", digits = 2,
                                  breaks = c(-100, 0, 100))),
         c("(\u00a3100.00)", "\u00a30.00", "\u00a3100.00")),
    list(money_plot(c(0, 100), rep("USD", 2), scale_y_money(display = "code")),
         c("USD\u00a00", "USD\u00a025", "USD\u00a050", "USD\u00a075", "USD\u00a0100")),
    # Unknown currency: plain amounts, no symbol made up.
    list(money_plot(c(0, 1), NA_character_), c("0.00", "0.25", "0.50", "0.75", "1.00"))
  )
  for (case in cases) {
    expect_identical(built_labels(case[[1]]), case[[2]])
  }
  # On the x axis, and with money limits.
  data <- data.frame(y = 1:2)
  data$v <- money(c(10, 20), c("CHF", "CHF"))
  plot <- ggplot2::ggplot(data, ggplot2::aes(v, y)) + ggplot2::geom_point() +
    scale_x_money(locale = "de_CH", limits = money(c(0, 40), c("CHF", "CHF")), name = "Preis")
  expect_identical(built_labels(plot, "x"),
                   c("CHF\u00a00", "CHF\u00a010", "CHF\u00a020", "CHF\u00a030", "CHF\u00a040"))
  expect_identical(ggplot2::layer_scales(plot)$x$name, "Preis")
  # The plotted positions are the amounts.
  expect_identical(ggplot2::layer_data(money_plot(c(3, 7), "USD"))$y, c(3, 7))
})

test_that("the labels ggplot2 draws are those of the panel", {
  built <- ggplot2::ggplot_build(money_plot(c(0, 1e6), "USD"))
  expect_identical(built$layout$panel_params[[1]]$y$get_labels(),
                   c("$0", "$250,000", "$500,000", "$750,000", "$1,000,000"))
  # An out-of-range break comes as NA: no label, and no part in the decimals.
  plot <- money_plot(c(1, 3), "USD", scale_y_money(breaks = c(0.25, 1, 2, 3), limits = c(1, 3)))
  expect_identical(built_labels(plot), c(NA, "$1", "$2", "$3"))
})

test_that("an axis of several currencies is refused, naming them", {
  for (plot in list(money_plot(c(1, 2), c("USD", "EUR")),
                    money_plot(c(1, 2), c("USD", NA)))) {
    expect_error(ggplot2::ggplot_build(plot), class = "tavix_error_currency")
  }
  expect_error(ggplot2::ggplot_build(money_plot(c(1, 2, 3), c("USD", "EUR", "USD"))),
               "one currency; this one has EUR, USD", fixed = TRUE)
  # Two layers of different currencies on one axis.
  one <- data.frame(t = 1:2)
  one$v <- money(c(1, 2), c("USD", "USD"))
  other <- data.frame(t = 1:2)
  other$v <- money(c(1, 2), c("JPY", "JPY"))
  plot <- ggplot2::ggplot(one, ggplot2::aes(t, v)) + ggplot2::geom_point() +
    ggplot2::geom_line(data = other)
  expect_error(ggplot2::ggplot_build(plot), "JPY, USD")
  # Money limits of another currency than the column's.
  expect_error(ggplot2::ggplot_build(money_plot(c(1, 2), "USD",
                                                scale_y_money(limits = money(c(0, 5), c("EUR", "EUR"))))),
               class = "tavix_error_currency")
})

test_that("money scale settings are checked when the scale is made", {
  expect_error(scale_y_money(locale = "xx"), class = "tavix_error_locale")
  expect_error(scale_y_money(digits = 99), "`digits`")
  expect_error(scale_y_money(labels = identity), "`labels` is not taken")
  expect_error(scale_x_money(currency = "USD"), "`currency` is not taken")
  expect_error(scale_x_money(1), "named arguments")
})

test_that("a plain numeric axis labelled by currency_labeller() is unchanged", {
  data <- data.frame(t = 1:2, v = c(0, 1e6))
  plot <- ggplot2::ggplot(data, ggplot2::aes(t, v)) + ggplot2::geom_point()
  labelled <- plot + ggplot2::scale_y_continuous(labels = currency_labeller())
  expect_identical(built_labels(labelled),
                   c("$0", "$250,000", "$500,000", "$750,000", "$1,000,000"))
  expect_identical(ggplot2::layer_data(labelled)$y, c(0, 1e6))
  # scale_y_money() on plain numbers labels them as the labeller does.
  expect_identical(built_labels(plot + scale_y_money()), built_labels(labelled))
})

test_that("a money scale takes the new forms, labelled as format_currency() writes them", {
  plot <- money_plot(c(-1e6, 1e6), rep("EUR", 2),
                     scale_y_money(locale = "de_DE", display = "name", compact = "long",
                                   positive = "plus"))
  breaks <- ggplot2::layer_scales(plot)$y$get_breaks()
  expect_identical(built_labels(plot),
                   format_currency(breaks, locale = "de_DE", currency = "EUR",
                                   display = "name", compact = "long", positive = "plus"))
  plot <- money_plot(c(0, 1), rep("CHF", 2), scale_y_money(locale = "de_CH", cash = TRUE))
  expect_identical(built_labels(plot),
                   format_currency(c(0, 0.25, 0.5, 0.75, 1), locale = "de_CH", currency = "CHF",
                                   cash = TRUE))
})

test_that("a money axis takes a log transformation, and ggplot2's log scales name it", {
  log_axis <- if (utils::packageVersion("ggplot2") >= "3.5.0") list(transform = "log10") else
    list(trans = "log10")
  plot <- money_plot(c(10, 1e4), "USD", do.call(scale_y_money, log_axis))
  expect_identical(built_labels(plot), c("$10", "$100", "$1,000", "$10,000"))
  expect_identical(ggplot2::layer_data(plot)$y, log10(c(10, 1e4)))
  plot <- money_plot(c(2, 2e5), "EUR", do.call(scale_y_money, c(log_axis, locale = "de_DE")))
  expect_identical(built_labels(plot),
                   c(NA, "10\u00a0\u20ac", "100\u00a0\u20ac", "1.000\u00a0\u20ac",
                     "10.000\u00a0\u20ac", "100.000\u00a0\u20ac", NA))
  for (case in list(c("scale_y_log10", "log10"), c("scale_y_sqrt", "sqrt"))) {
    scale <- getExportedValue("ggplot2", case[[1]])()
    expect_error(ggplot2::ggplot_build(money_plot(c(10, 1e4), "USD", scale)),
                 sprintf("scale_y_money(trans = \"%s\")", case[[2]]), fixed = TRUE)
  }
})

test_that("facets with free scales label each panel in its own currency", {
  data <- data.frame(t = rep(1:2, 3), cur = rep(c("USD", "EUR", "JPY"), each = 2))
  data$v <- money(c(0, 1e6, 0, 1.5, 0, 30000), data$cur)
  plot <- ggplot2::ggplot(data, ggplot2::aes(t, v)) + ggplot2::geom_point()
  facets <- list(ggplot2::facet_wrap(~ cur, scales = "free_y"),
                 ggplot2::facet_wrap(~ money_currency(v), scales = "free"),
                 ggplot2::facet_grid(cur ~ ., scales = "free_y"))
  for (facet in facets) {
    built <- ggplot2::ggplot_build(plot + facet)
    labels <- lapply(built$layout$panel_params, function(panel) panel$y$get_labels())
    expect_identical(labels, list(
      c("\u20ac0.00", "\u20ac0.50", "\u20ac1.00", "\u20ac1.50"),
      c("\u00a50", "\u00a510,000", "\u00a520,000", "\u00a530,000"),
      c("$0", "$250,000", "$500,000", "$750,000", "$1,000,000")))
    expect_identical(sort(built$data[[1]]$y), sort(money_amount(data$v)))
  }
  # Panels of several currencies on one scale are refused, naming the facets.
  for (facet in list(ggplot2::facet_wrap(~ cur), ggplot2::facet_wrap(~ cur, scales = "free_x"),
                     ggplot2::facet_wrap(~ t, scales = "free_y"))) {
    expect_error(ggplot2::ggplot_build(plot + facet),
                 "`facet_wrap(~ money_currency(x), scales = \"free\")`", fixed = TRUE)
  }
})

test_that("a money scale takes the default locale when it is made", {
  old <- options(tavix.locale = "de_DE")
  on.exit(options(old))
  german <- scale_y_money()
  options(tavix.locale = NULL)
  expect_identical(built_labels(money_plot(c(1, 4), "EUR", german)),
                   c("1\u00a0\u20ac", "2\u00a0\u20ac", "3\u00a0\u20ac", "4\u00a0\u20ac"))
  options(tavix.locale = "de_DE")
  expect_identical(built_labels(money_plot(c(1, 4), "EUR", scale_y_money(locale = NULL))),
                   c("\u20ac1", "\u20ac2", "\u20ac3", "\u20ac4"))
  # Money of unknown currency is labelled plainly, in no locale.
  expect_identical(built_labels(money_plot(c(0, 1), NA_character_)),
                   c("0.00", "0.25", "0.50", "0.75", "1.00"))
})
