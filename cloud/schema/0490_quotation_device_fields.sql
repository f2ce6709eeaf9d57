-- A quotation or estimate pulled back from the cloud replaces the device's copy, so every field the
-- billing screen and the estimate conversion read must live in the row: the buyer's address block,
-- the supply type and tax, the discount and charges, the daily-bill mark and the invoice it became.
-- All nullable: rows from older devices, and batches mixing them, still upload.
ALTER TABLE public.quotations
  ADD COLUMN IF NOT EXISTS customer_address     text,
  ADD COLUMN IF NOT EXISTS customer_email       text,
  ADD COLUMN IF NOT EXISTS customer_street      text,
  ADD COLUMN IF NOT EXISTS customer_city        text,
  ADD COLUMN IF NOT EXISTS customer_state       text,
  ADD COLUMN IF NOT EXISTS customer_pincode     text,
  ADD COLUMN IF NOT EXISTS customer_district    text,
  ADD COLUMN IF NOT EXISTS customer_gstin       text,
  ADD COLUMN IF NOT EXISTS customer_group       text,
  ADD COLUMN IF NOT EXISTS category             text,
  ADD COLUMN IF NOT EXISTS supply_type          text,
  ADD COLUMN IF NOT EXISTS taxable_amount       numeric,
  ADD COLUMN IF NOT EXISTS discount_type        text,
  ADD COLUMN IF NOT EXISTS discount_value       numeric,
  ADD COLUMN IF NOT EXISTS shipping_charges     numeric,
  ADD COLUMN IF NOT EXISTS additional_charges   numeric,
  ADD COLUMN IF NOT EXISTS is_daily_bill        boolean,
  ADD COLUMN IF NOT EXISTS converted_invoice_id text,
  ADD COLUMN IF NOT EXISTS converted_invoice_no text,
  ADD COLUMN IF NOT EXISTS converted_at         text,
  ADD COLUMN IF NOT EXISTS restock_category     text;
