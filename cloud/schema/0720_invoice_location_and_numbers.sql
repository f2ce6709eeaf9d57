-- A bill's Location (the store or one of its warehouses) travels with the bill.
ALTER TABLE public.invoices
  ADD COLUMN IF NOT EXISTS location text;

-- The Indian financial year (April to March) of a bill's date text ('2026-03-31T…' is 2025).
-- Immutable so the unique index below can use it; a date it cannot read gives 0.
CREATE OR REPLACE FUNCTION public.invoice_financial_year(d text)
RETURNS integer
LANGUAGE sql
IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE
    WHEN d ~ '^\d{4}-\d{2}' THEN
      substr(d, 1, 4)::integer - CASE WHEN substr(d, 6, 2)::integer < 4 THEN 1 ELSE 0 END
    ELSE 0
  END
$$;

-- Credit notes have their own series; every other bill shares the invoice series.
CREATE OR REPLACE FUNCTION public.invoice_number_kind(t text)
RETURNS text
LANGUAGE sql
IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN t = 'credit_note' THEN 'credit_note' ELSE 'invoice' END
$$;

-- Two tills that gave one number to two bills before this key existed: the later bill takes a
-- suffix, so the key can be built and both bills stay.
WITH ranked AS (
  SELECT id, invoice_number,
         row_number() OVER (
           PARTITION BY store_id, coalesce(company_id, ''), public.invoice_number_kind(type),
                        public.invoice_financial_year(date), lower(invoice_number)
           ORDER BY created_at, id) AS n
  FROM public.invoices
  WHERE invoice_number IS NOT NULL AND coalesce(document_status, 'final') <> 'draft'
)
UPDATE public.invoices i
   SET invoice_number = r.invoice_number || '-' || r.n, updated_at = now()
  FROM ranked r
 WHERE i.id = r.id AND r.n > 1;

-- One number once per store, company, kind of document and financial year. A device whose upload
-- meets this key renumbers its bill and says so.
CREATE UNIQUE INDEX IF NOT EXISTS invoices_number_unique
  ON public.invoices (store_id, coalesce(company_id, ''), public.invoice_number_kind(type),
                      public.invoice_financial_year(date), lower(invoice_number))
  WHERE invoice_number IS NOT NULL AND coalesce(document_status, 'final') <> 'draft';
