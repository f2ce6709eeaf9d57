-- A product whose shop never set a minimum stock keeps no minimum in the cloud, so a pulled copy
-- still uses the default alert level instead of a minimum of 0 that never alerts.
ALTER TABLE public.products
  ALTER COLUMN min_stock_alert DROP NOT NULL,
  ALTER COLUMN min_stock_alert DROP DEFAULT;
