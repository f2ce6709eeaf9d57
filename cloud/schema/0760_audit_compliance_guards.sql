-- The audit trail only grows: a member adds records, nobody changes or removes one through the API.
-- Removing an account, a store or a company (definer functions and cascades) still clears them.
-- Compliance records (TDS challans and the accountant's ledger rows, account type "ca_…") are the
-- owner's: a device can upload any row, so the back end checks it as the screen does.

CREATE OR REPLACE FUNCTION public.kestrova_guard_audit_append_only() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION 'Audit records cannot be deleted' USING ERRCODE = '42501';
  END IF;
  IF TG_OP = 'UPDATE' THEN
    -- a device that uploads the same record again changes nothing and passes
    IF (NEW.store_id, NEW.company_id, NEW.user_id, NEW.action, NEW.entity, NEW.entity_id, NEW.details, NEW.created_at)
       IS DISTINCT FROM (OLD.store_id, OLD.company_id, OLD.user_id, OLD.action, OLD.entity, OLD.entity_id, OLD.details, OLD.created_at) THEN
      RAISE EXCEPTION 'Audit records cannot be changed' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END IF;
  -- a member writes their own records; the store's owner may also carry records of the store's staff
  IF NEW.user_id IS NOT NULL AND NEW.user_id IS DISTINCT FROM auth.uid()
     AND NOT (NEW.store_id IS NOT NULL AND public.kestrova_owns_store(NEW.store_id)) THEN
    RAISE EXCEPTION 'Audit records are written by the user they name' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$;

-- After the user-link trigger (b_audit_user_link), which clears links to users the cloud lacks.
DROP TRIGGER IF EXISTS c_guard_audit_append_only ON public.audit_logs;
CREATE TRIGGER c_guard_audit_append_only BEFORE INSERT OR UPDATE OR DELETE ON public.audit_logs
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_audit_append_only();

CREATE OR REPLACE FUNCTION public.kestrova_is_ca_entry(description text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF description IS NULL OR left(btrim(description), 1) <> '{' THEN RETURN false; END IF;
  BEGIN
    RETURN coalesce(description::jsonb ->> 'accountType', '') LIKE 'ca\_%';
  EXCEPTION WHEN others THEN
    RETURN false;
  END;
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_guard_compliance_owner() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  touches boolean := true;
  store uuid := CASE WHEN TG_OP = 'DELETE' THEN OLD.store_id ELSE NEW.store_id END;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_TABLE_NAME = 'ledger_entries' THEN
    touches := (TG_OP <> 'INSERT' AND public.kestrova_is_ca_entry(OLD.description))
            OR (TG_OP <> 'DELETE' AND public.kestrova_is_ca_entry(NEW.description));
  END IF;
  -- a re-upload that changes nothing but the clocks passes
  IF touches AND TG_OP = 'UPDATE'
     AND (to_jsonb(NEW) - ARRAY['updated_at', 'edited_at', 'created_at']) = (to_jsonb(OLD) - ARRAY['updated_at', 'edited_at', 'created_at']) THEN
    RETURN NEW;
  END IF;
  IF touches AND NOT public.kestrova_owns_store(store)
     OR (touches AND TG_OP = 'UPDATE' AND NEW.store_id IS DISTINCT FROM OLD.store_id AND NOT public.kestrova_owns_store(OLD.store_id)) THEN
    RAISE EXCEPTION 'Only the store owner can edit compliance records' USING ERRCODE = '42501';
  END IF;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

DROP TRIGGER IF EXISTS b_guard_compliance_owner ON public.tds_challans;
CREATE TRIGGER b_guard_compliance_owner BEFORE INSERT OR UPDATE OR DELETE ON public.tds_challans
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_compliance_owner();
DROP TRIGGER IF EXISTS b_guard_compliance_owner ON public.ledger_entries;
CREATE TRIGGER b_guard_compliance_owner BEFORE INSERT OR UPDATE OR DELETE ON public.ledger_entries
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_compliance_owner();
