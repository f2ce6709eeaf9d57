-- The shop's tables: stores and profiles, the tables every device syncs, and the row triggers they share.
-- Column names are the ones the devices send and read. Business dates (`date`, `expiry_date`, ...) stay
-- text, so a device gets back exactly the text it wrote; server times (`created_at`, `updated_at`) are
-- timestamptz. Every table is created IF NOT EXISTS and every later column is added with ADD COLUMN IF NOT
-- EXISTS, so running this file again changes nothing.

CREATE TABLE IF NOT EXISTS public.stores (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  owner_id   uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  name       text,
  address    text,
  phone      text,
  email      text,
  currency   text DEFAULT 'INR',
  logo_url   text,
  settings   jsonb NOT NULL DEFAULT '{}'::jsonb,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS stores_owner_id_idx ON public.stores (owner_id);

CREATE TABLE IF NOT EXISTS public.profiles (
  id                     uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
  store_id               uuid REFERENCES public.stores (id) ON DELETE SET NULL,
  role                   text NOT NULL DEFAULT 'staff',
  full_name              text,
  phone                  text,
  email                  text,
  permissions            jsonb NOT NULL DEFAULT '{}'::jsonb,
  status                 text NOT NULL DEFAULT 'active',
  is_active              boolean NOT NULL DEFAULT true,
  avatar_url             text,
  permission_scope       text NOT NULL DEFAULT 'global',
  allowed_categories     jsonb NOT NULL DEFAULT '[]'::jsonb,
  allowed_products       jsonb NOT NULL DEFAULT '[]'::jsonb,
  excluded_categories    jsonb NOT NULL DEFAULT '[]'::jsonb,
  excluded_products      jsonb NOT NULL DEFAULT '[]'::jsonb,
  allowed_companies      jsonb NOT NULL DEFAULT '[]'::jsonb,
  monthly_salary         numeric NOT NULL DEFAULT 0,
  working_days           numeric NOT NULL DEFAULT 26,
  deduct_absent          boolean NOT NULL DEFAULT true,
  session_id             text,
  is_onboarding_complete boolean NOT NULL DEFAULT false,
  auth_provider          text,
  source_channel         text,
  app_language           text,
  wa_sharing_enabled     boolean,
  wa_custom_message      text,
  wa_custom_links        jsonb,
  sms_sharing_enabled    boolean,
  email_sharing_enabled  boolean,
  created_at             timestamptz NOT NULL DEFAULT now(),
  updated_at             timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS profiles_store_id_idx ON public.profiles (store_id);
-- One business owner per mobile number (the Google setup answers 23505 for a number another owner holds).
CREATE UNIQUE INDEX IF NOT EXISTS profiles_owner_phone_key ON public.profiles (phone)
  WHERE role = 'owner' AND phone IS NOT NULL AND phone <> '';

-- Accounts an owner removed; a device still holding such a login signs out when it finds its row here.
CREATE TABLE IF NOT EXISTS public.deleted_users (
  id         uuid PRIMARY KEY,
  store_id   uuid REFERENCES public.stores (id) ON DELETE SET NULL,
  email      text,
  phone      text,
  full_name  text,
  role       text,
  deleted_by uuid,
  reason     text,
  deleted_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS public.audit_logs (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  store_id   uuid REFERENCES public.stores (id) ON DELETE CASCADE,
  company_id text,
  user_id    uuid,
  action     text NOT NULL DEFAULT 'unknown',
  entity     text,
  entity_id  uuid,
  details    jsonb NOT NULL DEFAULT '{}'::jsonb,
  ip_address text,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
DO $$ BEGIN
  -- Named so that a select can embed the acting user's profile.
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'audit_logs_user_id_fkey') THEN
    ALTER TABLE public.audit_logs ADD CONSTRAINT audit_logs_user_id_fkey
      FOREIGN KEY (user_id) REFERENCES public.profiles (id) ON DELETE SET NULL;
  END IF;
END $$;
CREATE INDEX IF NOT EXISTS audit_logs_store_created_idx ON public.audit_logs (store_id, created_at);

-- The synced shop tables. Each gets id, store_id, created_at and updated_at here and its own columns below.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY[
    'warehouses', 'customers', 'suppliers', 'products', 'invoices', 'quotations', 'ledger_entries',
    'product_stock', 'stock_adjustments', 'customer_loyalty_points', 'exchange_transactions',
    'product_batches', 'product_serials', 'damaged_products', 'price_lists', 'label_templates',
    'service_jobs', 'vouchers', 'purchases', 'supplier_payouts', 'tds_challans', 'expenses',
    'commission_rules', 'staff_commissions', 'staff_payouts', 'staff_attendance', 'staff_notices',
    'staff_advances', 'staff_members', 'owner_list_categories', 'loan_items', 'loan_payments',
    'owner_notes', 'held_orders', 'product_prices', 'product_variations', 'users']
  LOOP
    EXECUTE format($f$
      CREATE TABLE IF NOT EXISTS public.%1$I (
        id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
        store_id   uuid NOT NULL REFERENCES public.stores (id),
        created_at timestamptz NOT NULL DEFAULT now(),
        updated_at timestamptz NOT NULL DEFAULT now()
      )$f$, t);
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON public.%I (store_id)', t || '_store_id_idx', t);
  END LOOP;
END $$;

ALTER TABLE public.warehouses
  ADD COLUMN IF NOT EXISTS name       text,
  ADD COLUMN IF NOT EXISTS address    text,
  ADD COLUMN IF NOT EXISTS manager_id uuid,
  ADD COLUMN IF NOT EXISTS is_primary boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS is_active  boolean NOT NULL DEFAULT true;

ALTER TABLE public.customers
  ADD COLUMN IF NOT EXISTS company_id text,
  ADD COLUMN IF NOT EXISTS name       text,
  ADD COLUMN IF NOT EXISTS phone      text,
  ADD COLUMN IF NOT EXISTS email      text,
  ADD COLUMN IF NOT EXISTS gstin      text,
  ADD COLUMN IF NOT EXISTS address    text,
  ADD COLUMN IF NOT EXISTS balance    numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS points     numeric,
  ADD COLUMN IF NOT EXISTS street     text,
  ADD COLUMN IF NOT EXISTS city       text,
  ADD COLUMN IF NOT EXISTS state      text,
  ADD COLUMN IF NOT EXISTS district   text,
  ADD COLUMN IF NOT EXISTS pincode    text,
  ADD COLUMN IF NOT EXISTS trade_name text,
  ADD COLUMN IF NOT EXISTS group_name text,
  ADD COLUMN IF NOT EXISTS m_pin      text;

ALTER TABLE public.suppliers
  ADD COLUMN IF NOT EXISTS company_id     text,
  ADD COLUMN IF NOT EXISTS name           text,
  ADD COLUMN IF NOT EXISTS phone          text,
  ADD COLUMN IF NOT EXISTS email          text,
  ADD COLUMN IF NOT EXISTS address        text,
  ADD COLUMN IF NOT EXISTS gstin          text,
  ADD COLUMN IF NOT EXISTS contact_person text,
  ADD COLUMN IF NOT EXISTS shop_name      text,
  ADD COLUMN IF NOT EXISTS bank_name      text,
  ADD COLUMN IF NOT EXISTS account_no     text,
  ADD COLUMN IF NOT EXISTS upi_id         text,
  ADD COLUMN IF NOT EXISTS vendor_type    text,
  ADD COLUMN IF NOT EXISTS ifsc_code      text,
  ADD COLUMN IF NOT EXISTS qr_code_url    text,
  ADD COLUMN IF NOT EXISTS daily_payments jsonb NOT NULL DEFAULT '{}'::jsonb,
  ADD COLUMN IF NOT EXISTS daily_bills    jsonb NOT NULL DEFAULT '{}'::jsonb,
  ADD COLUMN IF NOT EXISTS whatsapp       text;

ALTER TABLE public.products
  ADD COLUMN IF NOT EXISTS company_id           text,
  ADD COLUMN IF NOT EXISTS name                 text,
  ADD COLUMN IF NOT EXISTS description          text,
  ADD COLUMN IF NOT EXISTS sku                  text,
  ADD COLUMN IF NOT EXISTS hsn_code             text,
  ADD COLUMN IF NOT EXISTS category             text DEFAULT 'General',
  ADD COLUMN IF NOT EXISTS sub_category         text,
  ADD COLUMN IF NOT EXISTS product_type         text DEFAULT 'product',
  ADD COLUMN IF NOT EXISTS purchase_price       numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS selling_price        numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS wholesale_price      numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS party_price          numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS stock_quantity       numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS min_stock_alert      numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS unit                 text DEFAULT 'pcs',
  ADD COLUMN IF NOT EXISTS tax_rate             numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS image_url            text,
  ADD COLUMN IF NOT EXISTS barcode              text,
  ADD COLUMN IF NOT EXISTS barcode_source       text,
  ADD COLUMN IF NOT EXISTS barcode_aliases      jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS imei1                text,
  ADD COLUMN IF NOT EXISTS imei2                text,
  ADD COLUMN IF NOT EXISTS model                text,
  ADD COLUMN IF NOT EXISTS colour               text,
  ADD COLUMN IF NOT EXISTS serial_no            text,
  ADD COLUMN IF NOT EXISTS warehouse_id         uuid,
  ADD COLUMN IF NOT EXISTS parent_id            uuid,
  ADD COLUMN IF NOT EXISTS variation_data       jsonb,
  ADD COLUMN IF NOT EXISTS vendor               text,
  ADD COLUMN IF NOT EXISTS has_conversion       boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS conversion_rate      numeric NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS bulk_unit            text,
  ADD COLUMN IF NOT EXISTS bulk_retail_price    numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bulk_wholesale_price numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bulk_min_stock       numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS date_added           text,
  ADD COLUMN IF NOT EXISTS is_batch_tracked     boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS is_serialized        boolean NOT NULL DEFAULT false;

ALTER TABLE public.invoices
  ADD COLUMN IF NOT EXISTS company_id                    text,
  ADD COLUMN IF NOT EXISTS customer_id                   uuid,
  ADD COLUMN IF NOT EXISTS invoice_number                text,
  ADD COLUMN IF NOT EXISTS date                          text,
  ADD COLUMN IF NOT EXISTS due_date                      text,
  ADD COLUMN IF NOT EXISTS subtotal                      numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taxable_amount                numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tax_total                     numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS discount_total                numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS grand_total                   numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS paid_amount                   numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS balance_due                   numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS status                        text,
  ADD COLUMN IF NOT EXISTS document_status               text DEFAULT 'final',
  ADD COLUMN IF NOT EXISTS service_workflow              jsonb,
  ADD COLUMN IF NOT EXISTS payment_status                text,
  ADD COLUMN IF NOT EXISTS payment_mode                  text,
  ADD COLUMN IF NOT EXISTS payment_split                 jsonb,
  ADD COLUMN IF NOT EXISTS payments                      jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS notes                         text,
  ADD COLUMN IF NOT EXISTS created_by                    uuid,
  ADD COLUMN IF NOT EXISTS creator_id                    uuid,
  ADD COLUMN IF NOT EXISTS creator_role                  text,
  ADD COLUMN IF NOT EXISTS customer_name                 text,
  ADD COLUMN IF NOT EXISTS customer_phone                text,
  ADD COLUMN IF NOT EXISTS customer_email                text,
  ADD COLUMN IF NOT EXISTS customer_address              text,
  ADD COLUMN IF NOT EXISTS customer_gstin                text,
  ADD COLUMN IF NOT EXISTS customer_street               text,
  ADD COLUMN IF NOT EXISTS customer_city                 text,
  ADD COLUMN IF NOT EXISTS customer_state                text,
  ADD COLUMN IF NOT EXISTS customer_pincode              text,
  ADD COLUMN IF NOT EXISTS customer_group                text,
  ADD COLUMN IF NOT EXISTS customer_district             text,
  ADD COLUMN IF NOT EXISTS customer_trade_name           text,
  ADD COLUMN IF NOT EXISTS voucher_code                  text,
  ADD COLUMN IF NOT EXISTS tds_rate                      numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tds_amount                    numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tds_section                   text,
  ADD COLUMN IF NOT EXISTS tds_status                    text,
  ADD COLUMN IF NOT EXISTS tds_challan_id                uuid,
  ADD COLUMN IF NOT EXISTS items                         jsonb,
  ADD COLUMN IF NOT EXISTS items_compressed              text,
  ADD COLUMN IF NOT EXISTS items_is_compressed           boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS category                      text,
  ADD COLUMN IF NOT EXISTS type                          text,
  ADD COLUMN IF NOT EXISTS return_condition              text,
  ADD COLUMN IF NOT EXISTS linked_invoice_id             uuid,
  ADD COLUMN IF NOT EXISTS original_invoice_id           uuid,
  ADD COLUMN IF NOT EXISTS discount_value                numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS discount_type                 text,
  ADD COLUMN IF NOT EXISTS shipping_charges              numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS additional_charges            numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS is_exchange_credit            boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS pdf_url                       text,
  ADD COLUMN IF NOT EXISTS eway_details                  jsonb,
  ADD COLUMN IF NOT EXISTS fulfillment_status            text,
  ADD COLUMN IF NOT EXISTS fulfillment_status_type       text,
  ADD COLUMN IF NOT EXISTS fulfillment_status_updated_at text,
  ADD COLUMN IF NOT EXISTS fulfillment_status_updated_by text,
  ADD COLUMN IF NOT EXISTS fulfillment_status_history    jsonb NOT NULL DEFAULT '[]'::jsonb;
CREATE INDEX IF NOT EXISTS invoices_store_created_idx ON public.invoices (store_id, created_at);

ALTER TABLE public.quotations
  ADD COLUMN IF NOT EXISTS company_id                    text,
  ADD COLUMN IF NOT EXISTS customer_id                   uuid,
  ADD COLUMN IF NOT EXISTS date                          text,
  ADD COLUMN IF NOT EXISTS customer_name                 text,
  ADD COLUMN IF NOT EXISTS customer_phone                text,
  ADD COLUMN IF NOT EXISTS invoice_number                text,
  ADD COLUMN IF NOT EXISTS items                         jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS total                         numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS grand_total                   numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tax_total                     numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS discount_total                numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS status                        text DEFAULT 'draft',
  ADD COLUMN IF NOT EXISTS notes                         text,
  ADD COLUMN IF NOT EXISTS doc_type                      text,
  ADD COLUMN IF NOT EXISTS ready_by                      text,
  ADD COLUMN IF NOT EXISTS valid_until                   text,
  ADD COLUMN IF NOT EXISTS payment_status                text,
  ADD COLUMN IF NOT EXISTS payment_method                text,
  ADD COLUMN IF NOT EXISTS payment_split                 jsonb,
  ADD COLUMN IF NOT EXISTS advance_paid                  numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS balance_due                   numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS stock_deducted                boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS stock_status                  text,
  ADD COLUMN IF NOT EXISTS show_ready_by                 boolean NOT NULL DEFAULT true,
  ADD COLUMN IF NOT EXISTS fulfillment_status            text,
  ADD COLUMN IF NOT EXISTS fulfillment_status_type       text,
  ADD COLUMN IF NOT EXISTS fulfillment_status_updated_at text,
  ADD COLUMN IF NOT EXISTS fulfillment_status_updated_by text,
  ADD COLUMN IF NOT EXISTS fulfillment_status_history    jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS created_by                    uuid,
  ADD COLUMN IF NOT EXISTS creator_name                  text,
  ADD COLUMN IF NOT EXISTS creator_id                    uuid,
  ADD COLUMN IF NOT EXISTS creator_role                  text;

ALTER TABLE public.ledger_entries
  ADD COLUMN IF NOT EXISTS company_id  text,
  ADD COLUMN IF NOT EXISTS customer_id uuid,
  ADD COLUMN IF NOT EXISTS invoice_id  uuid,
  ADD COLUMN IF NOT EXISTS type        text,
  ADD COLUMN IF NOT EXISTS amount      numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS balance     numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS date        text,
  ADD COLUMN IF NOT EXISTS description text;

-- Stock and loyalty rows name the main company 'default' and are upserted on their triple.
ALTER TABLE public.product_stock
  ADD COLUMN IF NOT EXISTS company_id         text NOT NULL DEFAULT 'default',
  ADD COLUMN IF NOT EXISTS product_id         uuid,
  ADD COLUMN IF NOT EXISTS product_details    jsonb,
  ADD COLUMN IF NOT EXISTS qty                numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS purchase_qty       numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS purchase_history   jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS stock_baseline_qty numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS stock_value        numeric NOT NULL DEFAULT 0;

ALTER TABLE public.stock_adjustments
  ADD COLUMN IF NOT EXISTS company_id text NOT NULL DEFAULT 'default',
  ADD COLUMN IF NOT EXISTS product_id uuid,
  ADD COLUMN IF NOT EXISTS qty_change numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS reason     text,
  ADD COLUMN IF NOT EXISTS created_by uuid;

ALTER TABLE public.customer_loyalty_points
  ADD COLUMN IF NOT EXISTS company_id  text NOT NULL DEFAULT 'default',
  ADD COLUMN IF NOT EXISTS customer_id uuid,
  ADD COLUMN IF NOT EXISTS points      numeric NOT NULL DEFAULT 0;

DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'product_stock_store_company_product_key') THEN
    ALTER TABLE public.product_stock ADD CONSTRAINT product_stock_store_company_product_key
      UNIQUE NULLS NOT DISTINCT (store_id, company_id, product_id);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'customer_loyalty_points_store_company_customer_key') THEN
    ALTER TABLE public.customer_loyalty_points ADD CONSTRAINT customer_loyalty_points_store_company_customer_key
      UNIQUE NULLS NOT DISTINCT (store_id, company_id, customer_id);
  END IF;
END $$;

ALTER TABLE public.exchange_transactions
  ADD COLUMN IF NOT EXISTS company_id      text NOT NULL DEFAULT 'default',
  ADD COLUMN IF NOT EXISTS invoice_id      uuid,
  ADD COLUMN IF NOT EXISTS type            text,
  ADD COLUMN IF NOT EXISTS condition       text,
  ADD COLUMN IF NOT EXISTS refund_mode     text,
  ADD COLUMN IF NOT EXISTS amount          numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS return_value    numeric,
  ADD COLUMN IF NOT EXISTS new_items_value numeric,
  ADD COLUMN IF NOT EXISTS items           jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS return_items    jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS new_items       jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS date            text;

ALTER TABLE public.product_batches
  ADD COLUMN IF NOT EXISTS company_id   text,
  ADD COLUMN IF NOT EXISTS product_id   uuid,
  ADD COLUMN IF NOT EXISTS batch_number text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS quantity     numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS expiry_date  text,
  ADD COLUMN IF NOT EXISTS inward_date  text;

ALTER TABLE public.product_serials
  ADD COLUMN IF NOT EXISTS company_id      text,
  ADD COLUMN IF NOT EXISTS product_id      uuid,
  ADD COLUMN IF NOT EXISTS imei            text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS status          text DEFAULT 'available',
  ADD COLUMN IF NOT EXISTS inward_date     text,
  ADD COLUMN IF NOT EXISTS sold_invoice_id uuid;

ALTER TABLE public.damaged_products
  ADD COLUMN IF NOT EXISTS company_id          text,
  ADD COLUMN IF NOT EXISTS product_id          uuid,
  ADD COLUMN IF NOT EXISTS name                text,
  ADD COLUMN IF NOT EXISTS hsn                 text,
  ADD COLUMN IF NOT EXISTS reason              text,
  ADD COLUMN IF NOT EXISTS qty                 numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS value               numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS original_invoice_id uuid,
  ADD COLUMN IF NOT EXISTS original_invoice_no text,
  ADD COLUMN IF NOT EXISTS customer_name       text,
  ADD COLUMN IF NOT EXISTS customer_phone      text,
  ADD COLUMN IF NOT EXISTS buy_price           numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS date_added          text;

ALTER TABLE public.price_lists
  ADD COLUMN IF NOT EXISTS name  text,
  ADD COLUMN IF NOT EXISTS items jsonb NOT NULL DEFAULT '[]'::jsonb;

-- Label templates travel as the device's whole row; unknown keys are dropped by the device's schema fallback.
ALTER TABLE public.label_templates
  ADD COLUMN IF NOT EXISTS name          text,
  ADD COLUMN IF NOT EXISTS template_data jsonb;

ALTER TABLE public.service_jobs
  ADD COLUMN IF NOT EXISTS customer_id    uuid,
  ADD COLUMN IF NOT EXISTS customer_name  text,
  ADD COLUMN IF NOT EXISTS customer_phone text,
  ADD COLUMN IF NOT EXISTS device_type    text,
  ADD COLUMN IF NOT EXISTS device_model   text,
  ADD COLUMN IF NOT EXISTS imei           text,
  ADD COLUMN IF NOT EXISTS issue          text,
  ADD COLUMN IF NOT EXISTS status         text DEFAULT 'pending',
  ADD COLUMN IF NOT EXISTS estimated_cost numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS final_cost     numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS advance_paid   numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS technician_id  uuid,
  ADD COLUMN IF NOT EXISTS notes          text,
  ADD COLUMN IF NOT EXISTS parts_used     jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS date_received  text,
  ADD COLUMN IF NOT EXISTS date_completed text;

ALTER TABLE public.vouchers
  ADD COLUMN IF NOT EXISTS company_id  text,
  ADD COLUMN IF NOT EXISTS details     jsonb NOT NULL DEFAULT '{}'::jsonb,
  ADD COLUMN IF NOT EXISTS max_uses    numeric,
  ADD COLUMN IF NOT EXISTS code        text,
  ADD COLUMN IF NOT EXISTS type        text DEFAULT 'percentage',
  ADD COLUMN IF NOT EXISTS status      text DEFAULT 'active',
  ADD COLUMN IF NOT EXISTS value       numeric,
  ADD COLUMN IF NOT EXISTS expiry_date text,
  ADD COLUMN IF NOT EXISTS min_order   numeric,
  ADD COLUMN IF NOT EXISTS usage_limit numeric,
  ADD COLUMN IF NOT EXISTS used_count  numeric NOT NULL DEFAULT 0;

ALTER TABLE public.purchases
  ADD COLUMN IF NOT EXISTS company_id     text,
  ADD COLUMN IF NOT EXISTS supplier_id    uuid,
  ADD COLUMN IF NOT EXISTS date           text,
  ADD COLUMN IF NOT EXISTS status         text DEFAULT 'completed',
  ADD COLUMN IF NOT EXISTS items          jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS total          numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS payment_status text,
  ADD COLUMN IF NOT EXISTS payment_method text,
  ADD COLUMN IF NOT EXISTS invoice_no     text,
  ADD COLUMN IF NOT EXISTS amount         numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS paid           numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS type           text DEFAULT 'purchase_invoice',
  ADD COLUMN IF NOT EXISTS mode           text,
  ADD COLUMN IF NOT EXISTS ref            text,
  ADD COLUMN IF NOT EXISTS remarks        text;

ALTER TABLE public.supplier_payouts
  ADD COLUMN IF NOT EXISTS company_id     text,
  ADD COLUMN IF NOT EXISTS supplier_id    uuid,
  ADD COLUMN IF NOT EXISTS amount         numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS date           text,
  ADD COLUMN IF NOT EXISTS payment_method text,
  ADD COLUMN IF NOT EXISTS payment_source text,
  ADD COLUMN IF NOT EXISTS notes          text,
  ADD COLUMN IF NOT EXISTS screenshot_url text,
  ADD COLUMN IF NOT EXISTS tds_rate       numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tds_amount     numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tds_section    text,
  ADD COLUMN IF NOT EXISTS tds_status     text,
  ADD COLUMN IF NOT EXISTS tds_challan_id uuid;

ALTER TABLE public.tds_challans
  ADD COLUMN IF NOT EXISTS company_id          text,
  ADD COLUMN IF NOT EXISTS challan_no          text,
  ADD COLUMN IF NOT EXISTS date                text,
  ADD COLUMN IF NOT EXISTS bsr_code            text,
  ADD COLUMN IF NOT EXISTS amount              numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS section             text,
  ADD COLUMN IF NOT EXISTS quarter             text,
  ADD COLUMN IF NOT EXISTS remarks             text,
  ADD COLUMN IF NOT EXISTS linked_purchase_ids jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS linked_payout_ids   jsonb NOT NULL DEFAULT '[]'::jsonb;

ALTER TABLE public.expenses
  ADD COLUMN IF NOT EXISTS company_id        text,
  ADD COLUMN IF NOT EXISTS category          text,
  ADD COLUMN IF NOT EXISTS amount            numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS description       text,
  ADD COLUMN IF NOT EXISTS date              text,
  ADD COLUMN IF NOT EXISTS payment_method    text,
  ADD COLUMN IF NOT EXISTS payment_source    text,
  ADD COLUMN IF NOT EXISTS linked_invoice_id uuid,
  ADD COLUMN IF NOT EXISTS metadata          jsonb,
  ADD COLUMN IF NOT EXISTS created_by        uuid;

ALTER TABLE public.commission_rules
  ADD COLUMN IF NOT EXISTS company_id      text,
  ADD COLUMN IF NOT EXISTS staff_id        uuid,
  ADD COLUMN IF NOT EXISTS name            text,
  ADD COLUMN IF NOT EXISTS type            text DEFAULT 'sales',
  ADD COLUMN IF NOT EXISTS target_type     text DEFAULT 'global',
  ADD COLUMN IF NOT EXISTS target_id       text,
  ADD COLUMN IF NOT EXISTS payment_method  text,
  ADD COLUMN IF NOT EXISTS commission_type text DEFAULT 'percentage',
  ADD COLUMN IF NOT EXISTS value           numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tier_config     jsonb;

ALTER TABLE public.staff_commissions
  ADD COLUMN IF NOT EXISTS company_id text,
  ADD COLUMN IF NOT EXISTS staff_id   uuid,
  ADD COLUMN IF NOT EXISTS invoice_id uuid,
  ADD COLUMN IF NOT EXISTS date       text,
  ADD COLUMN IF NOT EXISTS amount     numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS status     text DEFAULT 'pending',
  ADD COLUMN IF NOT EXISTS details    jsonb NOT NULL DEFAULT '{}'::jsonb;

ALTER TABLE public.staff_payouts
  ADD COLUMN IF NOT EXISTS company_id        text,
  ADD COLUMN IF NOT EXISTS staff_id          uuid,
  ADD COLUMN IF NOT EXISTS staff_name        text,
  ADD COLUMN IF NOT EXISTS staff_phone       text,
  ADD COLUMN IF NOT EXISTS amount            numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS payment_method    text,
  ADD COLUMN IF NOT EXISTS payment_source    text,
  ADD COLUMN IF NOT EXISTS notes             text,
  ADD COLUMN IF NOT EXISTS purpose           text,
  ADD COLUMN IF NOT EXISTS date              text,
  ADD COLUMN IF NOT EXISTS time              text,
  ADD COLUMN IF NOT EXISTS payout_type       text DEFAULT 'monthly',
  ADD COLUMN IF NOT EXISTS gross_salary      numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS extra_amount      numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS advance_deducted  numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS payroll_month     text,
  ADD COLUMN IF NOT EXISTS daily_days_count  numeric NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS daily_payout_date text;

ALTER TABLE public.staff_attendance
  ADD COLUMN IF NOT EXISTS company_id          text,
  ADD COLUMN IF NOT EXISTS staff_id            uuid,
  ADD COLUMN IF NOT EXISTS staff_name          text,
  ADD COLUMN IF NOT EXISTS date                text,
  ADD COLUMN IF NOT EXISTS status              text,
  ADD COLUMN IF NOT EXISTS marked_by           text DEFAULT 'staff',
  ADD COLUMN IF NOT EXISTS approved_by         text,
  ADD COLUMN IF NOT EXISTS notes               text,
  ADD COLUMN IF NOT EXISTS check_in_time       text,
  ADD COLUMN IF NOT EXISTS check_out_time      text,
  ADD COLUMN IF NOT EXISTS half_day_type       text,
  ADD COLUMN IF NOT EXISTS pay_type            text,
  ADD COLUMN IF NOT EXISTS submitted_at        text,
  ADD COLUMN IF NOT EXISTS approved_at         text,
  ADD COLUMN IF NOT EXISTS submission_location jsonb,
  ADD COLUMN IF NOT EXISTS location_lat        numeric,
  ADD COLUMN IF NOT EXISTS location_lng        numeric,
  ADD COLUMN IF NOT EXISTS device_info         jsonb;

ALTER TABLE public.staff_notices
  ADD COLUMN IF NOT EXISTS staff_id uuid,
  ADD COLUMN IF NOT EXISTS title    text,
  ADD COLUMN IF NOT EXISTS message  text,
  ADD COLUMN IF NOT EXISTS type     text DEFAULT 'attendance',
  ADD COLUMN IF NOT EXISTS read     integer NOT NULL DEFAULT 0;

ALTER TABLE public.staff_advances
  ADD COLUMN IF NOT EXISTS company_id       text,
  ADD COLUMN IF NOT EXISTS staff_id         uuid,
  ADD COLUMN IF NOT EXISTS staff_name       text,
  ADD COLUMN IF NOT EXISTS amount           numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS date             text,
  ADD COLUMN IF NOT EXISTS time             text,
  ADD COLUMN IF NOT EXISTS payment_method   text DEFAULT 'cash',
  ADD COLUMN IF NOT EXISTS payment_source   text DEFAULT 'business',
  ADD COLUMN IF NOT EXISTS notes            text,
  ADD COLUMN IF NOT EXISTS purpose          text,
  ADD COLUMN IF NOT EXISTS status           text DEFAULT 'open',
  ADD COLUMN IF NOT EXISTS recovered_amount numeric NOT NULL DEFAULT 0;

ALTER TABLE public.staff_members
  ADD COLUMN IF NOT EXISTS company_id         text,
  ADD COLUMN IF NOT EXISTS assigned_companies jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS name               text,
  ADD COLUMN IF NOT EXISTS phone              text,
  ADD COLUMN IF NOT EXISTS salary_type        text DEFAULT 'monthly',
  ADD COLUMN IF NOT EXISTS daily_rate         numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS monthly_salary     numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS working_days       numeric NOT NULL DEFAULT 26,
  ADD COLUMN IF NOT EXISTS deduct_absent      boolean NOT NULL DEFAULT true,
  ADD COLUMN IF NOT EXISTS active             boolean NOT NULL DEFAULT true,
  ADD COLUMN IF NOT EXISTS pos_user_id        uuid;

ALTER TABLE public.owner_list_categories
  ADD COLUMN IF NOT EXISTS company_id text,
  ADD COLUMN IF NOT EXISTS kind       text,
  ADD COLUMN IF NOT EXISTS name       text;

ALTER TABLE public.loan_items
  ADD COLUMN IF NOT EXISTS company_id      text,
  ADD COLUMN IF NOT EXISTS title           text,
  ADD COLUMN IF NOT EXISTS category        text,
  ADD COLUMN IF NOT EXISTS person_name     text,
  ADD COLUMN IF NOT EXISTS phone           text,
  ADD COLUMN IF NOT EXISTS amount          numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taken_amount    numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taken_date      text,
  ADD COLUMN IF NOT EXISTS giving_date     text,
  ADD COLUMN IF NOT EXISTS monthly_amount  numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS repeat          text DEFAULT 'monthly',
  ADD COLUMN IF NOT EXISTS custom_interval numeric NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS next_due_date   text,
  ADD COLUMN IF NOT EXISTS pay_from        text DEFAULT 'business',
  ADD COLUMN IF NOT EXISTS note            text,
  ADD COLUMN IF NOT EXISTS archived_at     text;

ALTER TABLE public.loan_payments
  ADD COLUMN IF NOT EXISTS company_id                 text,
  ADD COLUMN IF NOT EXISTS loan_item_id               uuid,
  ADD COLUMN IF NOT EXISTS for_due_date               text,
  ADD COLUMN IF NOT EXISTS previous_due_date          text,
  ADD COLUMN IF NOT EXISTS new_due_date               text,
  ADD COLUMN IF NOT EXISTS cycles_advanced            numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS paid_date                  text,
  ADD COLUMN IF NOT EXISTS paid_at                    text,
  ADD COLUMN IF NOT EXISTS amount                     numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS is_extra                   boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS pocket                     text DEFAULT 'business',
  ADD COLUMN IF NOT EXISTS mode                       text DEFAULT 'cash',
  ADD COLUMN IF NOT EXISTS expense_id                 uuid,
  ADD COLUMN IF NOT EXISTS personal_expense_mirror_id uuid;

ALTER TABLE public.owner_notes
  ADD COLUMN IF NOT EXISTS company_id  text,
  ADD COLUMN IF NOT EXISTS title       text,
  ADD COLUMN IF NOT EXISTS category    text,
  ADD COLUMN IF NOT EXISTS body        text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS reminder_at text,
  ADD COLUMN IF NOT EXISTS phone       text,
  ADD COLUMN IF NOT EXISTS image       text,
  ADD COLUMN IF NOT EXISTS meta        jsonb;

-- The next four tables have no mapper on the device: it sends its local row with its own camelCase keys,
-- so these columns carry those names (quoted) and the rows come back unchanged.
ALTER TABLE public.held_orders
  ADD COLUMN IF NOT EXISTS date            text,
  ADD COLUMN IF NOT EXISTS cart            jsonb NOT NULL DEFAULT '[]'::jsonb,
  ADD COLUMN IF NOT EXISTS buyer           jsonb,
  ADD COLUMN IF NOT EXISTS "customerName"  text,
  ADD COLUMN IF NOT EXISTS "customerPhone" text,
  ADD COLUMN IF NOT EXISTS discount        jsonb,
  ADD COLUMN IF NOT EXISTS charges         jsonb,
  ADD COLUMN IF NOT EXISTS "billingMode"   text,
  ADD COLUMN IF NOT EXISTS amount          numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "gstSupplyType" text;

ALTER TABLE public.product_prices
  ADD COLUMN IF NOT EXISTS "productId"   text,
  ADD COLUMN IF NOT EXISTS "priceListId" text,
  ADD COLUMN IF NOT EXISTS price         numeric NOT NULL DEFAULT 0;

ALTER TABLE public.product_variations
  ADD COLUMN IF NOT EXISTS "productId" text,
  ADD COLUMN IF NOT EXISTS name        text,
  ADD COLUMN IF NOT EXISTS sku         text,
  ADD COLUMN IF NOT EXISTS qty         numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS price       numeric,
  ADD COLUMN IF NOT EXISTS "minQty"    numeric,
  ADD COLUMN IF NOT EXISTS "minStock"  numeric;

-- The owner's copy of a device's staff list; the PIN hash never leaves the device (no column for it).
ALTER TABLE public.users
  ADD COLUMN IF NOT EXISTS username             text,
  ADD COLUMN IF NOT EXISTS phone                text,
  ADD COLUMN IF NOT EXISTS name                 text,
  ADD COLUMN IF NOT EXISTS role                 text,
  ADD COLUMN IF NOT EXISTS permissions          jsonb,
  ADD COLUMN IF NOT EXISTS active               boolean NOT NULL DEFAULT true,
  ADD COLUMN IF NOT EXISTS "isLocal"            boolean,
  ADD COLUMN IF NOT EXISTS "permissionScope"    text,
  ADD COLUMN IF NOT EXISTS "allowedCategories"  jsonb,
  ADD COLUMN IF NOT EXISTS "allowedProducts"    jsonb,
  ADD COLUMN IF NOT EXISTS "excludedCategories" jsonb,
  ADD COLUMN IF NOT EXISTS "excludedProducts"   jsonb,
  ADD COLUMN IF NOT EXISTS "allowedCompanies"   jsonb,
  ADD COLUMN IF NOT EXISTS allowed_companies    jsonb,
  ADD COLUMN IF NOT EXISTS monthly_salary       numeric,
  ADD COLUMN IF NOT EXISTS working_days         numeric,
  ADD COLUMN IF NOT EXISTS deduct_absent        boolean;

-- Foreign keys the devices' repair paths recognise by name. A supplier that purchase bills still use
-- cannot be deleted; a deleted parent, warehouse or invoice leaves its dependants in place.
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'purchases_supplier_id_fkey') THEN
    ALTER TABLE public.purchases ADD CONSTRAINT purchases_supplier_id_fkey
      FOREIGN KEY (supplier_id) REFERENCES public.suppliers (id);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'staff_commissions_invoice_id_fkey') THEN
    ALTER TABLE public.staff_commissions ADD CONSTRAINT staff_commissions_invoice_id_fkey
      FOREIGN KEY (invoice_id) REFERENCES public.invoices (id) ON DELETE SET NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'products_parent_id_fkey') THEN
    ALTER TABLE public.products ADD CONSTRAINT products_parent_id_fkey
      FOREIGN KEY (parent_id) REFERENCES public.products (id) ON DELETE SET NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'products_warehouse_id_fkey') THEN
    ALTER TABLE public.products ADD CONSTRAINT products_warehouse_id_fkey
      FOREIGN KEY (warehouse_id) REFERENCES public.warehouses (id) ON DELETE SET NULL;
  END IF;
END $$;
CREATE INDEX IF NOT EXISTS purchases_supplier_id_idx ON public.purchases (supplier_id);
CREATE INDEX IF NOT EXISTS staff_commissions_invoice_id_idx ON public.staff_commissions (invoice_id);
CREATE INDEX IF NOT EXISTS products_parent_id_idx ON public.products (parent_id);
CREATE INDEX IF NOT EXISTS products_warehouse_id_idx ON public.products (warehouse_id);

-- Server-owned row fields: an id for rows sent without one (legacy integer ids arrive as null),
-- created_at fixed at the first insert, updated_at never null.
CREATE OR REPLACE FUNCTION public.kestrova_row_defaults() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.id := coalesce(NEW.id, gen_random_uuid());
    NEW.created_at := coalesce(NEW.created_at, now());
  ELSE
    NEW.created_at := OLD.created_at;
  END IF;
  NEW.updated_at := coalesce(NEW.updated_at, now());
  RETURN NEW;
END $$;

-- The main company of stock and loyalty rows is 'default', whatever blank form a device sends.
CREATE OR REPLACE FUNCTION public.kestrova_default_company() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.company_id := coalesce(nullif(btrim(NEW.company_id), ''), 'default');
  RETURN NEW;
END $$;

DO $$
DECLARE
  t text;
BEGIN
  FOR t IN SELECT unnest(ARRAY['stores', 'profiles', 'audit_logs']) UNION ALL
           SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = 'public' AND c.relkind = 'r'
              AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'store_id' AND a.attnotnull)
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS a_row_defaults ON public.%I', t);
    EXECUTE format('CREATE TRIGGER a_row_defaults BEFORE INSERT OR UPDATE ON public.%I
                    FOR EACH ROW EXECUTE FUNCTION public.kestrova_row_defaults()', t);
    -- A retried upload of an unchanged row writes nothing, so its version and the table's revision stay.
    EXECUTE format('DROP TRIGGER IF EXISTS zz_skip_unchanged ON public.%I', t);
    EXECUTE format('CREATE TRIGGER zz_skip_unchanged BEFORE UPDATE ON public.%I
                    FOR EACH ROW EXECUTE FUNCTION suppress_redundant_updates_trigger()', t);
  END LOOP;
  FOREACH t IN ARRAY ARRAY['product_stock', 'stock_adjustments', 'customer_loyalty_points', 'exchange_transactions']
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS b_default_company ON public.%I', t);
    EXECUTE format('CREATE TRIGGER b_default_company BEFORE INSERT OR UPDATE ON public.%I
                    FOR EACH ROW EXECUTE FUNCTION public.kestrova_default_company()', t);
  END LOOP;
END $$;
