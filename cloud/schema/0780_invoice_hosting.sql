-- Hosted bill PDFs and campaign pictures the shop shares with customers, the record of shares, and the
-- owner's sharing settings for the store's staff.
--
--   kestrova_media.hosted_invoices: one PDF per link; the link's key is 32 random hex digits. After
--     expires_at the bytes are dropped and the link answers "gone" (the row stays for that answer).
--   Campaign pictures live in the picture storage (kestrova_media.objects) as
--     "<store>/campaigns/<file>" and are served at /invoices/store_<store>/<file>.
--   Every write checks that the caller is a member of the store; reads go by the unguessable key.
--   public.invoice_shares: who got which link; members of the store only.
--   public.get_store_whatsapp_settings(store): the owner's five sharing fields, to members only.

CREATE TABLE IF NOT EXISTS kestrova_media.hosted_invoices (
  token      text        PRIMARY KEY CHECK (token ~ '^[0-9a-f]{32}$'),
  store_id   uuid        NOT NULL,
  filename   text        NOT NULL,
  data       bytea,
  owner_id   uuid,
  created_at timestamptz NOT NULL DEFAULT now(),
  expires_at timestamptz NOT NULL DEFAULT now() + interval '3 days'
);
CREATE INDEX IF NOT EXISTS hosted_invoices_expiry_idx ON kestrova_media.hosted_invoices (expires_at) WHERE data IS NOT NULL;
ALTER TABLE kestrova_media.hosted_invoices ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON kestrova_media.hosted_invoices FROM PUBLIC, anon, authenticated;
GRANT ALL ON kestrova_media.hosted_invoices TO service_role;

CREATE OR REPLACE FUNCTION kestrova_media.check_store_member(p_store uuid) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'Sign in to share documents' USING ERRCODE = '42501';
  END IF;
  IF p_store IS NULL OR NOT public.kestrova_is_store_member(p_store) THEN
    RAISE EXCEPTION 'You are not a member of this store' USING ERRCODE = '42501';
  END IF;
END $$;

CREATE OR REPLACE FUNCTION kestrova_media.put_hosted_invoice(p_store uuid, p_token text, p_filename text, p_data bytea)
RETURNS timestamptz
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE out_exp timestamptz;
BEGIN
  PERFORM kestrova_media.check_store_member(p_store);
  -- expired files go with every upload, so nothing outlives its link for long
  UPDATE kestrova_media.hosted_invoices SET data = NULL WHERE data IS NOT NULL AND expires_at <= now();
  INSERT INTO kestrova_media.hosted_invoices (token, store_id, filename, data, owner_id)
  VALUES (p_token, p_store, p_filename, p_data, auth.uid())
  RETURNING expires_at INTO out_exp;
  RETURN out_exp;
END $$;

-- 'ok' with the bytes, 'gone' for an expired link (its bytes dropped now), nothing for an unknown one.
CREATE OR REPLACE FUNCTION kestrova_media.read_hosted_invoice(p_token text)
RETURNS TABLE (state text, filename text, data bytea)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE h kestrova_media.hosted_invoices;
BEGIN
  SELECT * INTO h FROM kestrova_media.hosted_invoices WHERE token = p_token;
  IF NOT FOUND THEN RETURN; END IF;
  IF h.data IS NULL OR h.expires_at <= now() THEN
    IF h.data IS NOT NULL THEN
      UPDATE kestrova_media.hosted_invoices SET data = NULL WHERE token = p_token;
    END IF;
    RETURN QUERY SELECT 'gone'::text, h.filename, NULL::bytea;
    RETURN;
  END IF;
  RETURN QUERY SELECT 'ok'::text, h.filename, h.data;
END $$;

CREATE OR REPLACE FUNCTION kestrova_media.delete_hosted_invoice(p_store uuid, p_token text) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE n int;
BEGIN
  PERFORM kestrova_media.check_store_member(p_store);
  DELETE FROM kestrova_media.hosted_invoices WHERE token = p_token AND store_id = p_store;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n > 0;
END $$;

-- Whether any cloud row of the store still names the file (a product picture, a campaign in the store
-- settings, a bill's PDF link, ...). Looks through every public table with a store_id column.
CREATE OR REPLACE FUNCTION kestrova_media.store_names_file(p_store uuid, p_file text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE t text; found boolean;
BEGIN
  IF length(coalesce(p_file, '')) < 8 THEN RETURN true; END IF;
  IF EXISTS (SELECT 1 FROM public.stores s WHERE s.id = p_store AND strpos(to_jsonb(s)::text, p_file) > 0) THEN
    RETURN true;
  END IF;
  FOR t IN
    SELECT c.table_name FROM information_schema.columns c
      JOIN information_schema.tables tb ON tb.table_schema = c.table_schema AND tb.table_name = c.table_name
     WHERE c.table_schema = 'public' AND c.column_name = 'store_id' AND tb.table_type = 'BASE TABLE'
       AND c.table_name <> 'invoice_shares'
  LOOP
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM public.%I r WHERE r.store_id::text = $1 AND strpos(to_jsonb(r)::text, $2) > 0)', t)
       INTO found USING p_store::text, p_file;
    IF found THEN RETURN true; END IF;
  END LOOP;
  RETURN false;
END $$;

CREATE OR REPLACE FUNCTION kestrova_media.put_campaign_media(p_store uuid, p_file text, p_content_type text, p_data bytea)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM kestrova_media.check_store_member(p_store);
  INSERT INTO kestrova_media.objects (bucket, name, store_id, content_type, data, owner_id)
  VALUES ('media', p_store::text || '/campaigns/' || p_file, p_store, p_content_type, p_data, auth.uid());
END $$;

CREATE OR REPLACE FUNCTION kestrova_media.read_campaign_media(p_store uuid, p_file text)
RETURNS TABLE (content_type text, data bytea)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT o.content_type, o.data FROM kestrova_media.objects o
   WHERE o.bucket = 'media' AND o.name = p_store::text || '/campaigns/' || p_file
$$;

-- 'deleted', 'kept' (a record of the store still names it) or 'missing'.
CREATE OR REPLACE FUNCTION kestrova_media.delete_campaign_media(p_store uuid, p_file text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE n int;
BEGIN
  PERFORM kestrova_media.check_store_member(p_store);
  IF NOT EXISTS (SELECT 1 FROM kestrova_media.objects o
                  WHERE o.bucket = 'media' AND o.name = p_store::text || '/campaigns/' || p_file) THEN
    RETURN 'missing';
  END IF;
  IF kestrova_media.store_names_file(p_store, p_file) THEN RETURN 'kept'; END IF;
  DELETE FROM kestrova_media.objects o WHERE o.bucket = 'media' AND o.name = p_store::text || '/campaigns/' || p_file;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN CASE WHEN n > 0 THEN 'deleted' ELSE 'missing' END;
END $$;

REVOKE ALL ON FUNCTION kestrova_media.check_store_member(uuid) FROM PUBLIC;
REVOKE ALL ON FUNCTION kestrova_media.put_hosted_invoice(uuid, text, text, bytea) FROM PUBLIC;
REVOKE ALL ON FUNCTION kestrova_media.read_hosted_invoice(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION kestrova_media.delete_hosted_invoice(uuid, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION kestrova_media.store_names_file(uuid, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION kestrova_media.put_campaign_media(uuid, text, text, bytea) FROM PUBLIC;
REVOKE ALL ON FUNCTION kestrova_media.read_campaign_media(uuid, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION kestrova_media.delete_campaign_media(uuid, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kestrova_media.check_store_member(uuid) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION kestrova_media.put_hosted_invoice(uuid, text, text, bytea) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION kestrova_media.read_hosted_invoice(text) TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION kestrova_media.delete_hosted_invoice(uuid, text) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION kestrova_media.put_campaign_media(uuid, text, text, bytea) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION kestrova_media.read_campaign_media(uuid, text) TO anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION kestrova_media.delete_campaign_media(uuid, text) TO authenticated, service_role;

-- Shares of bills: read and written by members of the store only.
CREATE TABLE IF NOT EXISTS public.invoice_shares (
  id             uuid        PRIMARY KEY DEFAULT gen_random_uuid(),
  store_id       uuid        NOT NULL REFERENCES public.stores (id) ON DELETE CASCADE,
  invoice_id     text,
  invoice_number text,
  file_path      text,
  public_url     text,
  customer_phone text,
  customer_name  text,
  amount         numeric,
  expires_at     timestamptz,
  created_by     uuid DEFAULT auth.uid(),
  created_at     timestamptz NOT NULL DEFAULT now(),
  updated_at     timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.invoice_shares ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
CREATE INDEX IF NOT EXISTS invoice_shares_store_idx ON public.invoice_shares (store_id, created_at DESC);
ALTER TABLE public.invoice_shares ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.invoice_shares FROM PUBLIC;
-- anon may ask and sees nothing (no policy admits it), as with every shop table
GRANT SELECT ON public.invoice_shares TO anon;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.invoice_shares TO authenticated;
GRANT ALL ON public.invoice_shares TO service_role;
DROP POLICY IF EXISTS invoice_shares_member_read ON public.invoice_shares;
CREATE POLICY invoice_shares_member_read ON public.invoice_shares FOR SELECT TO authenticated
  USING (public.kestrova_is_store_member(store_id));
DROP POLICY IF EXISTS invoice_shares_member_insert ON public.invoice_shares;
CREATE POLICY invoice_shares_member_insert ON public.invoice_shares FOR INSERT TO authenticated
  WITH CHECK (public.kestrova_is_store_member(store_id));
DROP POLICY IF EXISTS invoice_shares_member_update ON public.invoice_shares;
CREATE POLICY invoice_shares_member_update ON public.invoice_shares FOR UPDATE TO authenticated
  USING (public.kestrova_is_store_member(store_id)) WITH CHECK (public.kestrova_is_store_member(store_id));
DROP POLICY IF EXISTS invoice_shares_member_delete ON public.invoice_shares;
CREATE POLICY invoice_shares_member_delete ON public.invoice_shares FOR DELETE TO authenticated
  USING (public.kestrova_is_store_member(store_id));

-- The owner's sharing fields, for staff who may not read the owner's profile row.
CREATE OR REPLACE FUNCTION public.get_store_whatsapp_settings(p_store_id uuid)
RETURNS TABLE (wa_sharing_enabled boolean, wa_custom_message text, wa_custom_links jsonb,
               sms_sharing_enabled boolean, email_sharing_enabled boolean, updated_at timestamptz)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL OR NOT public.kestrova_is_store_member(p_store_id) THEN
    RAISE EXCEPTION 'You are not a member of this store' USING ERRCODE = '42501';
  END IF;
  RETURN QUERY
    SELECT p.wa_sharing_enabled, p.wa_custom_message, p.wa_custom_links,
           p.sms_sharing_enabled, p.email_sharing_enabled, p.updated_at
      FROM public.profiles p
      JOIN public.stores s ON s.id = p_store_id
     WHERE p.id = s.owner_id
     LIMIT 1;
END $$;
REVOKE ALL ON FUNCTION public.get_store_whatsapp_settings(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.get_store_whatsapp_settings(uuid) TO authenticated, service_role;
