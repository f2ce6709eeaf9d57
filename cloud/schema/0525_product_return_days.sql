-- A product's return days (how long a sold unit may come back) travel with the product, so a pulled
-- copy keeps what the shop typed. Unset stays NULL: the billing rules then use the category's days.
ALTER TABLE public.products
  ADD COLUMN IF NOT EXISTS exchange_validity numeric;
