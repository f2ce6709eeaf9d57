-- Purchases, suppliers and supplier payments are money the shop owes. The screens hide them from staff
-- without the right key, but a device can upload any row, so the back end holds the same line: the
-- owner may always write; staff only with a key that is exactly true on their profile (a text "true"
-- or a missing key refuses). Flows that add stock (products screen) or take a sale (daily purchases)
-- write these rows as a side effect and carry their own keys, listed per case below.
CREATE OR REPLACE FUNCTION public.kestrova_staff_may(p_store uuid, p_keys text[]) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT public.kestrova_owns_store(p_store) OR EXISTS (
    SELECT 1 FROM public.profiles p
     WHERE p.id = auth.uid() AND p.store_id = p_store AND p_store = public.kestrova_staff_store()
       AND EXISTS (SELECT 1 FROM jsonb_each(public.kestrova_permissions_object(p.permissions)) e
                    WHERE e.value = 'true'::jsonb AND e.key = ANY (p_keys)))
$$;

-- The JSON object a purchase row keeps in remarks, or an empty object.
CREATE OR REPLACE FUNCTION public.kestrova_purchase_remarks(remarks text) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v jsonb;
BEGIN
  IF remarks IS NULL OR left(btrim(remarks), 1) <> '{' THEN RETURN '{}'::jsonb; END IF;
  v := remarks::jsonb;
  RETURN CASE WHEN jsonb_typeof(v) = 'object' THEN v ELSE '{}'::jsonb END;
EXCEPTION WHEN others THEN
  RETURN '{}'::jsonb;
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_guard_purchase_rows() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  r record;
  store uuid;
  keys text[];
  payment boolean;
  daily boolean;
  marks_only boolean := false;
  purchase_expense boolean := false;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' THEN r := OLD; ELSE r := NEW; END IF;
  -- a re-upload that changes nothing but its times (the row's and the edit's) is no write of money
  IF TG_OP = 'UPDATE' AND (to_jsonb(NEW) - ARRAY['updated_at', 'edited_at']) = (to_jsonb(OLD) - ARRAY['updated_at', 'edited_at']) THEN RETURN NEW; END IF;
  store := r.store_id;

  IF TG_TABLE_NAME = 'purchases' THEN
    payment := r.type = 'payment_out' OR r.invoice_no = 'PAYMENT' OR r.invoice_no LIKE 'PAYMENT-%';
    daily := public.kestrova_purchase_remarks(r.remarks) ->> 'isDailyMode' = 'true';
    IF TG_OP = 'UPDATE' THEN
      marks_only := (NEW.store_id, NEW.supplier_id, NEW.date, NEW.total, NEW.amount, NEW.invoice_no, NEW.type)
        IS NOT DISTINCT FROM (OLD.store_id, OLD.supplier_id, OLD.date, OLD.total, OLD.amount, OLD.invoice_no, OLD.type);
    END IF;
    keys := CASE
      WHEN payment AND TG_OP = 'DELETE' THEN ARRAY['vendorPayoutsDelete']
      WHEN payment THEN ARRAY['vendorPayoutsCreate', 'vendorPayoutsEdit']
      -- a daily purchase invoice is rebuilt from the sales of the day by whoever took them
      WHEN daily THEN ARRAY['invoicesCreate', 'serviceInvoicesCreate', 'vendorPayoutsCreate', 'purchaseInvoicesCreate',
                            'purchaseInvoicesDelete', 'invoicesEdit', 'invoicesDelete']
      WHEN TG_OP = 'INSERT' AND coalesce(NEW.paid, 0) = 0
        THEN ARRAY['purchaseInvoicesCreate', 'purchase_invoices_create', 'productsManageStock', 'productsCreate']
      WHEN TG_OP = 'INSERT' THEN ARRAY['purchaseInvoicesCreate', 'purchase_invoices_create']
      -- paying a bill or taking its stock in changes its marks, not what was bought
      WHEN TG_OP = 'UPDATE' AND marks_only
        THEN ARRAY['purchaseInvoicesEdit', 'purchase_invoices_edit', 'vendorPayoutsCreate', 'vendorPayoutsEdit', 'productsManageStock']
      WHEN TG_OP = 'UPDATE' THEN ARRAY['purchaseInvoicesEdit', 'purchase_invoices_edit']
      ELSE ARRAY['purchaseInvoicesDelete', 'purchase_invoices_delete']
    END;
  ELSIF TG_TABLE_NAME = 'suppliers' THEN
    IF TG_OP = 'UPDATE' THEN
      marks_only := (to_jsonb(NEW) - ARRAY['daily_payments', 'daily_bills', 'updated_at', 'edited_at'])
        = (to_jsonb(OLD) - ARRAY['daily_payments', 'daily_bills', 'updated_at', 'edited_at']);
    END IF;
    keys := CASE
      -- suppliers are also created on the way by a bill, a payout or stock added with a supplier
      WHEN TG_OP = 'INSERT' THEN ARRAY['vendorsCreate', 'vendors_create', 'vendorPayoutsCreate', 'purchaseInvoicesCreate',
                                       'productsManageStock', 'productsCreate']
      WHEN TG_OP = 'UPDATE' AND marks_only THEN ARRAY['vendorsEdit', 'vendors_edit', 'vendorPayoutsCreate', 'vendorPayoutsEdit',
                                                    'vendorPayoutsDelete', 'purchaseInvoicesCreate', 'purchaseInvoicesEdit',
                                                    'purchaseInvoicesDelete']
      WHEN TG_OP = 'UPDATE' THEN ARRAY['vendorsEdit', 'vendors_edit']
      ELSE ARRAY['vendorsDelete', 'vendors_delete']
    END;
  ELSE
    IF TG_OP <> 'INSERT' THEN purchase_expense := coalesce(OLD.category = 'Purchase', false); END IF;
    IF TG_OP <> 'DELETE' THEN purchase_expense := purchase_expense OR coalesce(NEW.category = 'Purchase', false); END IF;
    IF NOT purchase_expense THEN RETURN r; END IF;
    keys := CASE
      WHEN TG_OP = 'DELETE' THEN ARRAY['vendorPayoutsDelete', 'vendorPayoutsEdit', 'purchaseInvoicesDelete', 'purchaseInvoicesEdit']
      ELSE ARRAY['vendorPayoutsCreate', 'vendorPayoutsEdit', 'purchaseInvoicesCreate', 'purchaseInvoicesEdit']
    END;
    IF TG_OP = 'UPDATE' AND OLD.store_id IS DISTINCT FROM NEW.store_id
       AND NOT public.kestrova_staff_may(OLD.store_id, keys) THEN
      RAISE EXCEPTION 'This account may not change supplier payments' USING ERRCODE = '42501';
    END IF;
  END IF;

  IF NOT public.kestrova_staff_may(store, keys) THEN
    RAISE EXCEPTION 'This account may not change % rows of this kind', TG_TABLE_NAME USING ERRCODE = '42501';
  END IF;
  RETURN r;
END $$;

DROP TRIGGER IF EXISTS b_guard_purchase_rows ON public.purchases;
CREATE TRIGGER b_guard_purchase_rows BEFORE INSERT OR UPDATE OR DELETE ON public.purchases
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_purchase_rows();
DROP TRIGGER IF EXISTS b_guard_purchase_rows ON public.suppliers;
CREATE TRIGGER b_guard_purchase_rows BEFORE INSERT OR UPDATE OR DELETE ON public.suppliers
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_purchase_rows();
DROP TRIGGER IF EXISTS b_guard_purchase_rows ON public.expenses;
CREATE TRIGGER b_guard_purchase_rows BEFORE INSERT OR UPDATE OR DELETE ON public.expenses
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_purchase_rows();
