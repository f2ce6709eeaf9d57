-- Giving credit, taking khata money and deleting khata entries are the owner's. The screens refuse
-- staff, but a device can upload any row, so the back end refuses staff too: direct ledger entries
-- (not the accountant's rows, whose account type begins with "ca_") and the "Khata Given" expense
-- that goes with credit given. Payments placed on bills stay open to staff; they live on invoices.
CREATE OR REPLACE FUNCTION public.kestrova_is_khata_entry(description text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  acct text;
BEGIN
  IF description IS NULL OR left(btrim(description), 1) <> '{' THEN RETURN true; END IF;
  BEGIN
    acct := description::jsonb ->> 'accountType';
  EXCEPTION WHEN others THEN
    RETURN true;
  END;
  RETURN acct IS NULL OR acct NOT LIKE 'ca\_%';
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_guard_ledger_money() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  old_money boolean := false;
  new_money boolean := false;
  changed boolean := true;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_TABLE_NAME = 'ledger_entries' THEN
    IF TG_OP <> 'INSERT' THEN old_money := OLD.amount > 0 AND public.kestrova_is_khata_entry(OLD.description); END IF;
    IF TG_OP <> 'DELETE' THEN new_money := NEW.amount > 0 AND public.kestrova_is_khata_entry(NEW.description); END IF;
    IF TG_OP = 'UPDATE' THEN
      changed := (NEW.type, NEW.amount, NEW.description, NEW.date, NEW.store_id, NEW.customer_id, NEW.invoice_id, NEW.balance)
        IS DISTINCT FROM (OLD.type, OLD.amount, OLD.description, OLD.date, OLD.store_id, OLD.customer_id, OLD.invoice_id, OLD.balance);
    END IF;
  ELSE
    IF TG_OP <> 'INSERT' THEN old_money := OLD.category = 'Khata Given'; END IF;
    IF TG_OP <> 'DELETE' THEN new_money := NEW.category = 'Khata Given'; END IF;
    IF TG_OP = 'UPDATE' THEN
      changed := (NEW.category, NEW.amount, NEW.date, NEW.store_id, NEW.payment_method, NEW.payment_source, NEW.description)
        IS DISTINCT FROM (OLD.category, OLD.amount, OLD.date, OLD.store_id, OLD.payment_method, OLD.payment_source, OLD.description);
    END IF;
  END IF;
  IF (old_money OR new_money) AND changed
     AND NOT public.kestrova_owns_store(CASE WHEN TG_OP = 'DELETE' THEN OLD.store_id ELSE NEW.store_id END) THEN
    RAISE EXCEPTION 'Only the store owner can give credit, receive or delete khata entries' USING ERRCODE = '42501';
  END IF;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

DROP TRIGGER IF EXISTS b_guard_ledger_money ON public.ledger_entries;
CREATE TRIGGER b_guard_ledger_money BEFORE INSERT OR UPDATE OR DELETE ON public.ledger_entries
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_ledger_money();
DROP TRIGGER IF EXISTS b_guard_ledger_money ON public.expenses;
CREATE TRIGGER b_guard_ledger_money BEFORE INSERT OR UPDATE OR DELETE ON public.expenses
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_ledger_money();
