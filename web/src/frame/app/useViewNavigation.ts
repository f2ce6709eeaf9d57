// The current view with its hash history and permission guard.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { emitWindowEvent, onWindowEvent } from '../../core/events';
import { emitToast } from '../../core/toast';
import { ACCESS_DENIED_TOAST, guardView, type AccessSubject } from '../../core/views/access';
import { ViewHistory } from '../views/history';
import { isViewId, viewFromHash, hashOfView, type ViewId } from '../../core/views/viewIds';

export function useViewNavigation(subject: AccessSubject, isPhone: boolean, onBackStep: () => void) {
  const history = useMemo(() => new ViewHistory(window.history, () => window.innerWidth <= 1024), []);
  const [view, setViewState] = useState<ViewId>(() => viewFromHash(window.location.hash));
  const [denials, setDenials] = useState(0);

  // A view the person may not stay on is left at once, for the fallback the guard names.
  const redirect = guardView(view, subject);
  if (redirect) {
    setViewState(redirect);
    setDenials((n) => n + 1);
  }

  const viewRef = useRef(view);
  useEffect(() => {
    viewRef.current = view;
  }, [view]);

  useEffect(() => {
    history.start(viewFromHash(window.location.hash));
  }, [history]);

  useEffect(() => {
    if (denials === 0) return;
    emitToast(ACCESS_DENIED_TOAST, 'error');
    window.history.replaceState({ view }, '', hashOfView(view));
    // the toast and the hash follow each denial only
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [denials]);

  const setCurrentView = useCallback(
    (next: ViewId) => {
      history.changeView(viewRef.current, next);
      viewRef.current = next;
      setViewState(next);
    },
    [history],
  );

  useEffect(() => {
    const onPop = (e: PopStateEvent) => {
      const next = history.popped(e.state);
      setCurrentView(next);
      onBackStep();
      emitWindowEvent('app-close-drawer');
    };
    window.addEventListener('popstate', onPop);
    const stopChange = onWindowEvent('kestrova-change-view', (detail) => {
      if (isViewId(detail)) setCurrentView(detail);
    });
    return () => {
      window.removeEventListener('popstate', onPop);
      stopChange();
    };
  }, [history, setCurrentView, onBackStep]);

  const goBack = useCallback(() => {
    if (history.canGoBack()) history.back();
    else setCurrentView('dashboard');
  }, [history, setCurrentView]);

  return {
    view,
    setCurrentView,
    goBack,
    pushStateForModal: (name: string) => history.pushModal(view, name),
    pushStateForDrawer: () => history.pushDrawer(view),
    closeModalStep: () => history.currentIsModal() && history.back(),
    isPhone,
  };
}
