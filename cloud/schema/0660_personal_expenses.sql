-- The owner's own-pocket spending (supplier bills paid from personal money). A row belongs to the user
-- who wrote it: nobody else reads or changes it, not even the store's owner, and a row tied to a store
-- needs the writer to be a member of that store.
CREATE TABLE IF NOT EXISTS public.personal_expenses (
  id           uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id      uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users (id) ON DELETE CASCADE,
  store_id     uuid REFERENCES public.stores (id) ON DELETE CASCADE,
  company_id   text,
  expense_date text,
  amount       numeric NOT NULL DEFAULT 0,
  description  text,
  category     text,
  payment_mode text,
  notes        text,
  created_at   timestamptz NOT NULL DEFAULT now(),
  updated_at   timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS personal_expenses_user_store_idx ON public.personal_expenses (user_id, store_id);

ALTER TABLE public.personal_expenses ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.personal_expenses FORCE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS own_rows ON public.personal_expenses;
CREATE POLICY own_rows ON public.personal_expenses FOR ALL TO authenticated
  USING (user_id = auth.uid() AND (store_id IS NULL OR public.kestrova_is_store_member(store_id)))
  WITH CHECK (user_id = auth.uid() AND (store_id IS NULL OR public.kestrova_is_store_member(store_id)));
REVOKE ALL ON public.personal_expenses FROM anon;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.personal_expenses TO authenticated;
GRANT ALL ON public.personal_expenses TO service_role;
